#include "scenes/ViewportTouchGate.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "version3d/TouchCamera.h"

namespace scenes {

void ViewportTouchGate::Update() {
    auto* touchCamera = GetComponent<Version3D::TouchCamera>();
    const auto* camera = GetComponent<engine::Camera>();
    if (!touchCamera || !camera) {
        return;
    }
    const int count = engine::Input::TouchCount();
    if (count == 0) {
        // With no finger down the camera forgets its gesture, so the next one starts fresh.
        touchCamera->SetEnabled(true);
        return;
    }
    const engine::Touch& first = engine::Input::GetTouch(0);
    if (first.phase == engine::TouchPhase::Began && count == 1) {
        const glm::vec4 rect = camera->PixelRect();
        const bool inside = first.position.x >= rect.x && first.position.x < rect.x + rect.z &&
                            first.position.y >= rect.y && first.position.y < rect.y + rect.w;
        touchCamera->SetEnabled(inside);
    }
}

}  // namespace scenes
