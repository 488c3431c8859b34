#include "engine/render/Camera.h"

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

Camera* Camera::Main() {
    SceneObject* object = SceneObject::FindWithTag("MainCamera");
    return object ? object->GetComponent<Camera>() : nullptr;
}

float Camera::Aspect() const {
    const int height = Application::ScreenHeight();
    return height > 0 ? static_cast<float>(Application::ScreenWidth()) / static_cast<float>(height)
                      : 1.0f;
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
}

}  // namespace engine
