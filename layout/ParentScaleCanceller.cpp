#include "layout/ParentScaleCanceller.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace MainScene {

namespace {
constexpr float TOLERANCE = 1e-4f;

bool Differs(glm::vec2 a, glm::vec2 b) {
    return glm::any(glm::greaterThan(glm::abs(a - b), glm::vec2(TOLERANCE)));
}
}  // namespace

void ParentScaleCanceller::Update() {
    engine::RectTransform* own = GetSceneObject().GetRectTransform();
    engine::SceneObject* parent = GetSceneObject().Parent();
    engine::RectTransform* parentRect = parent ? parent->GetRectTransform() : nullptr;
    if (!own || !parentRect || parentRect->localScale.x <= 0.0f ||
        parentRect->localScale.y <= 0.0f) {
        return;
    }
    const glm::vec2 scale = 1.0f / glm::vec2(parentRect->localScale);
    if (Differs(glm::vec2(own->localScale), scale)) {
        own->localScale = glm::vec3(scale, own->localScale.z);
    }
    // Stretched across the parent: the element's size is the parent's plus the delta.
    const glm::vec2 delta = _size - parentRect->Size();
    if (Differs(own->sizeDelta, delta)) {
        own->sizeDelta = delta;
    }
}

}  // namespace MainScene
