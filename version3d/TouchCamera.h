#pragma once

#include <array>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace Version3D {

/// Moves an orthographic camera with the fingers: one finger drags the view, two pan, zoom
/// (through the orthographic size) and roll it together, keeping the world point under the
/// fingers' midpoint in place. A change in the number of fingers re-starts the gesture without
/// moving, so the view never jumps. Works on the platform's touch list once per frame.
class TouchCamera : public engine::Component {
public:
    void DumpFields(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Drag(glm::vec2 finger);
    void PanZoomRoll(glm::vec2 first, glm::vec2 second);
    /// (x, y, 0) in the object's local axes, turned into world axes.
    glm::vec3 WorldDirection(glm::vec2 local) const;
    glm::vec2 ScreenSize() const;

    std::array<std::optional<glm::vec2>, 2> oldTouchPositions;
    glm::vec2 oldTouchVector{0.0f};
    float oldTouchDistance = 0.0f;
    engine::Ref<engine::Camera> myCamera;
};

}  // namespace Version3D
