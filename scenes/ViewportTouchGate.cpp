#include "scenes/ViewportTouchGate.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "version3d/TouchCamera.h"

namespace scenes {

void ViewportTouchGate::Update() {
    auto* touchCamera = GetComponent<Version3D::TouchCamera>();
    auto* camera = GetComponent<engine::Camera>();
    if (!touchCamera || !camera) {
        return;
    }
    const glm::vec4 rect = camera->PixelRect();
    const auto inside = [rect](glm::vec2 p) {
        return p.x >= rect.x && p.x < rect.x + rect.z && p.y >= rect.y && p.y < rect.y + rect.w;
    };
    const float notches = engine::Input::MouseScrollDelta().y;
    if (notches != 0.0f && inside(engine::Input::MousePosition())) {
        // The size is the touch camera's only zoom measure, so a pinch and the wheel agree.
        camera->orthographicSize *= std::pow(WHEEL_NOTCH_SCALE, notches);
    }
    const int count = engine::Input::TouchCount();
    if (count == 0) {
        // With no finger down the camera forgets its gesture, so the next one starts fresh.
        touchCamera->SetEnabled(true);
        return;
    }
    const engine::Touch& first = engine::Input::GetTouch(0);
    if (first.phase == engine::TouchPhase::Began && count == 1) {
        touchCamera->SetEnabled(inside(first.position));
    }
}

}  // namespace scenes
