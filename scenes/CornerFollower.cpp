#include "scenes/CornerFollower.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace scenes {

namespace {

/// How much larger one unit of `element` is than one unit of `parent`, along x.
float ScaleIn(const engine::RectTransform& element, const engine::RectTransform& parent) {
    const float own = glm::length(glm::vec3(element.WorldMatrix()[0]));
    const float outer = glm::length(glm::vec3(parent.WorldMatrix()[0]));
    return outer > 0.0f ? own / outer : 1.0f;
}

}  // namespace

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
    const float scale = scaleWithTarget ? ScaleIn(*corner, *parent) : 1.0f;
    const glm::vec2 position = glm::vec2(local) + offset * scale - anchor;
    if (position != self->anchoredPosition) {
        self->anchoredPosition = position;
    }
    const glm::vec3 size(scale, scale, 1.0f);
    if (scaleWithTarget && size != self->localScale) {
        self->localScale = size;
    }
}

}  // namespace scenes
