#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {

class Canvas;
class RectTransform;

/// A viewpoint. The 2D main camera (tag "MainCamera") maps window pixels to the world of the
/// canvas it looks at; 3D cameras carry a field of view or an orthographic size.
class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 960.0f;
    float fieldOfView = 60.0f;
    /// The canvas whose units are this camera's world (2D). A camera without one is a 3D
    /// camera, drawn in the 3D pass before the canvases.
    Ref<Canvas> canvas;
    /// Distances from the camera to its near and far planes, in world units (3D).
    float nearClipPlane = 0.05f;
    float farClipPlane = 50.0f;
    /// The UI element whose screen rectangle the camera draws into; the whole window when unset.
    /// While that element is not active in hierarchy the camera draws nothing.
    Ref<RectTransform> viewport;
    /// Colour the viewport is cleared to first; alpha 0 keeps what was drawn before.
    glm::vec4 backgroundColor{0.0f};
    /// Drawing order among 3D cameras: lower first.
    int depth = 0;

    /// The camera on the active object tagged "MainCamera", or null.
    static Camera* Main();
    /// Width divided by height of what the camera shows (its viewport, or the window).
    float Aspect() const;
    bool Is3D() const { return !canvas; }
    /// Whether the camera has anything to draw into (its viewport element, if any, is shown).
    bool HasViewport() const;
    /// The viewport in window pixels, y down: x, y, width, height.
    glm::vec4 PixelRect() const;
    float PixelWidth() const { return PixelRect().z; }
    float PixelHeight() const { return PixelRect().w; }
    /// World to camera space: the inverse of the object's placement without scale; the camera
    /// looks along its local -z with +y up.
    glm::mat4 ViewMatrix() const;
    /// Camera space to clip space: a perspective of `fieldOfView` degrees (vertical), or with
    /// `orthographic` a box `orthographicSize` high above and below the centre.
    glm::mat4 ProjectionMatrix() const;
    /// Window pixels (y down) to world coordinates.
    glm::vec2 ScreenToWorldPoint(glm::vec2 screen) const;
    glm::vec2 WorldToScreenPoint(glm::vec2 world) const;
    void DumpFields(nlohmann::json& out) const override;
};

}  // namespace engine
