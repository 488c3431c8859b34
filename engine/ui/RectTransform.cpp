#include "engine/ui/RectTransform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

glm::vec4 RectTransform::ParentRect() const {
    SceneObject* parent = GetSceneObject().Parent();
    if (RectTransform* rect = parent ? parent->GetRectTransform() : nullptr) {
        return rect->Rect();
    }
    return glm::vec4(0.0f);
}

glm::vec2 RectTransform::Size() const {
    const glm::vec4 parentRect = ParentRect();
    return glm::vec2(parentRect.z, parentRect.w) * (anchorMax - anchorMin) + sizeDelta;
}

glm::vec4 RectTransform::Rect() const {
    const glm::vec2 size = Size();
    return glm::vec4(-size * pivot, size);
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {left * (1.0f - pivot.x) - right * pivot.x,
                        bottom * (1.0f - pivot.y) - top * pivot.y};
}

glm::mat4 RectTransform::LocalMatrix() const {
    const glm::vec4 parentRect = ParentRect();
    const glm::vec2 parentMin(parentRect.x, parentRect.y);
    const glm::vec2 parentSize(parentRect.z, parentRect.w);
    const glm::vec2 anchorReference =
        parentMin + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot);
    const glm::vec2 position = anchorReference + anchoredPosition;
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), glm::vec3(position, localPosition.z));
    matrix *= glm::mat4_cast(localRotation);
    return glm::scale(matrix, localScale);
}

bool RectTransform::RefreshLocal() const {
    const glm::mat4 local = LocalMatrix();
    if (local == cachedLocal) {
        return false;
    }
    cachedLocal = local;
    return true;
}

void RectTransform::WorldCorners(glm::vec2 corners[4]) const {
    const glm::vec4 rect = Rect();
    const glm::mat4 world = WorldMatrix();
    const glm::vec2 local[4] = {{rect.x, rect.y},
                                {rect.x + rect.z, rect.y},
                                {rect.x + rect.z, rect.y + rect.w},
                                {rect.x, rect.y + rect.w}};
    for (int i = 0; i < 4; ++i) {
        corners[i] = glm::vec2(world * glm::vec4(local[i], 0.0f, 1.0f));
    }
}

Canvas* RectTransform::RootCanvas() const {
    for (SceneObject* object = &GetSceneObject(); object; object = object->Parent()) {
        if (Canvas* canvas = object->GetComponent<Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

glm::vec4 RectTransform::ScreenRect() const {
    Canvas* canvas = RootCanvas();
    if (!canvas) {
        return glm::vec4(0.0f);
    }
    glm::vec2 corners[4];
    WorldCorners(corners);
    glm::vec2 low(1e9f), high(-1e9f);
    for (const glm::vec2& corner : corners) {
        const glm::vec2 screen = canvas->WorldToScreen(corner);
        low = glm::min(low, screen);
        high = glm::max(high, screen);
    }
    return glm::vec4(low, high - low);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 point) const {
    Canvas* canvas = RootCanvas();
    return canvas && ContainsWorldPoint(canvas->ScreenToWorld(point));
}

bool RectTransform::ContainsWorldPoint(glm::vec2 world) const {
    const glm::vec4 local = glm::inverse(WorldMatrix()) * glm::vec4(world, 0.0f, 1.0f);
    const glm::vec4 rect = Rect();
    return local.x >= rect.x && local.x <= rect.x + rect.z && local.y >= rect.y &&
           local.y <= rect.y + rect.w;
}

void RectTransform::RestoreWorld(const glm::mat4& world) {
    // Keep the pivot's world position, rotation and scale: solve for the anchored position.
    const Transform* parent = ParentTransform();
    const glm::mat4 local = parent ? glm::inverse(parent->WorldMatrix()) * world : world;
    // decompose leaves its outputs untouched for a degenerate matrix (a zero scale, say); the
    // translation column is then still the pivot's position.
    glm::vec3 position(local[3]);
    glm::vec3 skew;
    glm::vec4 perspective;
    glm::decompose(local, localScale, localRotation, position, skew, perspective);
    const glm::vec4 parentRect = ParentRect();
    const glm::vec2 anchorReference =
        glm::vec2(parentRect.x, parentRect.y) +
        glm::vec2(parentRect.z, parentRect.w) * (anchorMin + (anchorMax - anchorMin) * pivot);
    anchoredPosition = glm::vec2(position) - anchorReference;
    localPosition.z = position.z;
}

void RectTransform::DumpFields(nlohmann::json& out) const {
    Transform::DumpFields(out);
    out["anchoredPosition"] = {anchoredPosition.x, anchoredPosition.y};
    out["sizeDelta"] = {sizeDelta.x, sizeDelta.y};
    out["pivot"] = {pivot.x, pivot.y};
    out["anchorMin"] = {anchorMin.x, anchorMin.y};
    out["anchorMax"] = {anchorMax.x, anchorMax.y};
    const glm::vec4 screen = ScreenRect();
    out["screenRect"] = {screen.x, screen.y, screen.z, screen.w};
}

}  // namespace engine
