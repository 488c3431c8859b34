#include "engine/ui/RectMask2D.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

glm::vec4 RectMask2D::ScreenClip() const {
    const RectTransform* rect = GetSceneObject().GetRectTransform();
    return rect ? rect->ScreenRect() : glm::vec4(0.0f);
}

bool RectMask2D::ContainsWorldPoint(glm::vec2 world) const {
    const RectTransform* rect = GetSceneObject().GetRectTransform();
    return !rect || rect->ContainsWorldPoint(world);
}

bool RectMask2D::IsVisibleAt(const SceneObject& object, glm::vec2 world) {
    for (const SceneObject* above = object.Parent(); above; above = above->Parent()) {
        const RectMask2D* mask = above->GetComponent<RectMask2D>();
        if (mask && mask->Enabled() && !mask->ContainsWorldPoint(world)) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
