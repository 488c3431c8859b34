#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Camera* Camera::Main() {
    SceneObject* object = SceneObject::FindWithTag("MainCamera");
    return object ? object->GetComponent<Camera>() : nullptr;
}

float Camera::Aspect() const {
    const glm::vec4 rect = PixelRect();
    return rect.w > 0.0f ? rect.z / rect.w : 1.0f;
}

bool Camera::HasViewport() const {
    if (!viewport) {
        return true;
    }
    const glm::vec4 rect = PixelRect();
    return viewport->GetSceneObject().ActiveInHierarchy() && rect.z > 0.0f && rect.w > 0.0f;
}

glm::vec4 Camera::PixelRect() const {
    if (RectTransform* element = viewport.Get()) {
        return element->ScreenRect();
    }
    return {0.0f, 0.0f, static_cast<float>(Application::ScreenWidth()),
            static_cast<float>(Application::ScreenHeight())};
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& placement = GetTransform();
    const glm::mat4 unscaled = glm::translate(glm::mat4(1.0f), placement.Position()) *
                               glm::mat4_cast(placement.Rotation());
    return glm::inverse(unscaled);
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (orthographic) {
        const float halfHeight = orthographicSize;
        const float halfWidth = halfHeight * aspect;
        return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane,
                          farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::vec2 Camera::ScreenToWorldPoint(glm::vec2 screen) const {
    return canvas ? canvas->ScreenToWorld(screen) : screen;
}

glm::vec2 Camera::WorldToScreenPoint(glm::vec2 world) const {
    return canvas ? canvas->WorldToScreen(world) : world;
}

void Camera::DumpFields(nlohmann::json& out) const {
    out["fieldOfView"] = fieldOfView;
    out["orthographicSize"] = orthographicSize;
    if (Is3D()) {
        out["orthographic"] = orthographic;
        const glm::vec4 rect = PixelRect();
        out["viewport"] = {rect.x, rect.y, rect.z, rect.w};
    }
}

}  // namespace engine
