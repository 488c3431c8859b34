#include "scenes/CornerFollower.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace scenes {

void CornerFollower::Update() {
    engine::RectTransform* self = GetSceneObject().GetRectTransform();
    engine::SceneObject* parentObject = GetSceneObject().Parent();
    engine::RectTransform* parent = parentObject ? parentObject->GetRectTransform() : nullptr;
    const engine::RectTransform* corner = target.Get();
    if (!self || !parent || !corner) {
        return;
    }
    glm::vec2 corners[4];
    corner->WorldCorners(corners);
    const glm::vec4 local = glm::inverse(parent->WorldMatrix()) * glm::vec4(corners[0], 0.0f, 1.0f);
    const glm::vec4 rect = parent->Rect();
    const glm::vec2 anchor =
        glm::vec2(rect.x, rect.y) + glm::vec2(rect.z, rect.w) * self->anchorMin;
    const glm::vec2 position = glm::vec2(local) + offset - anchor;
    if (position != self->anchoredPosition) {
        self->anchoredPosition = position;
    }
}

}  // namespace scenes
