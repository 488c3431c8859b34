#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {

class Canvas;

/// A viewpoint. The 2D main camera (tag "MainCamera") maps window pixels to the world of the
/// canvas it looks at; 3D cameras carry a field of view or an orthographic size.
class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 960.0f;
    float fieldOfView = 60.0f;
    /// The canvas whose units are this camera's world (2D).
    Ref<Canvas> canvas;

    /// The camera on the active object tagged "MainCamera", or null.
    static Camera* Main();
    /// Width divided by height of what the camera shows (the window).
    float Aspect() const;
    /// Window pixels (y down) to world coordinates.
    glm::vec2 ScreenToWorldPoint(glm::vec2 screen) const;
    glm::vec2 WorldToScreenPoint(glm::vec2 world) const;
    void DumpFields(nlohmann::json& out) const override;
};

}  // namespace engine
