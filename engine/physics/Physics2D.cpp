#include "engine/physics/Physics2D.h"

#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

BoxCollider2D* Physics2D::OverlapPoint(glm::vec2 world) {
    BoxCollider2D* best = nullptr;
    float bestDepth = 0.0f;
    for (BoxCollider2D* collider : SceneManager::FindObjectsOfType<BoxCollider2D>()) {
        if (!collider->Enabled() || !collider->OverlapPoint(world) ||
            !RectMask2D::IsVisibleAt(collider->GetSceneObject(), world)) {
            continue;
        }
        const float depth = collider->Depth();
        if (!best || depth <= bestDepth) {
            best = collider;
            bestDepth = depth;
        }
    }
    return best;
}

}  // namespace engine
