#include "version3d/TouchCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace Version3D {

namespace {
constexpr float DEGREES_PER_RADIAN = 1.0f / 0.0174532924f;
}

void TouchCamera::Awake() {
    myCamera = GetComponent<engine::Camera>();
}

glm::vec2 TouchCamera::ScreenSize() const {
    const engine::Camera* camera = myCamera.Get();
    return camera ? glm::vec2(camera->PixelWidth(), camera->PixelHeight()) : glm::vec2(0.0f);
}

glm::vec3 TouchCamera::WorldDirection(glm::vec2 local) const {
    return GetTransform().Rotation() * glm::vec3(local, 0.0f);
}

void TouchCamera::Update() {
    const int count = engine::Input::TouchCount();
    // Positions from the lower left corner of what the camera draws into (the whole window for
    // a full-screen camera), so that the midpoint's offset from the view's centre is measured
    // from the centre of this camera's picture.
    const glm::vec4 rect = myCamera ? myCamera->PixelRect() : glm::vec4(0.0f);
    const auto finger = [rect](int index) {
        const glm::vec2 window = engine::Input::GetTouch(index).position;
        return glm::vec2(window.x - rect.x, rect.y + rect.w - window.y);
    };
    if (count == 0) {
        oldTouchPositions = {std::nullopt, std::nullopt};
    } else if (count == 1) {
        Drag(finger(0));
    } else {
        PanZoomRoll(finger(0), finger(1));
    }
}

void TouchCamera::Drag(glm::vec2 finger) {
    if (!oldTouchPositions[0] || oldTouchPositions[1]) {
        oldTouchPositions = {finger, std::nullopt};
        return;
    }
    engine::Camera* camera = myCamera.Get();
    const float height = ScreenSize().y;
    if (camera && height > 0.0f) {
        engine::Transform& placement = GetTransform();
        const glm::vec2 moved =
            (*oldTouchPositions[0] - finger) * camera->orthographicSize / height * 2.0f;
        placement.SetPosition(placement.Position() + WorldDirection(moved));
    }
    oldTouchPositions[0] = finger;
}

void TouchCamera::PanZoomRoll(glm::vec2 first, glm::vec2 second) {
    if (!oldTouchPositions[1]) {
        oldTouchPositions = {first, second};
        oldTouchVector = first - second;
        oldTouchDistance = glm::length(oldTouchVector);
        return;
    }
    engine::Camera* camera = myCamera.Get();
    const glm::vec2 screen = ScreenSize();
    const glm::vec2 vector = first - second;
    const float distance = glm::length(vector);
    // Fingers on one pixel give no direction and no scale: such a frame only moves the midpoint.
    const bool measurable = distance > 0.0f && oldTouchDistance > 0.0f;
    if (camera && screen.y > 0.0f) {
        engine::Transform& placement = GetTransform();
        placement.SetPosition(
            placement.Position() +
            WorldDirection((*oldTouchPositions[0] + *oldTouchPositions[1] - screen) *
                           camera->orthographicSize / screen.y));
        if (measurable) {
            const float sine =
                std::clamp((oldTouchVector.y * vector.x - oldTouchVector.x * vector.y) /
                               oldTouchDistance / distance,
                           -1.0f, 1.0f);
            const float degrees = std::asin(sine) * DEGREES_PER_RADIAN;
            placement.localRotation =
                placement.localRotation *
                glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
            camera->orthographicSize = camera->orthographicSize * oldTouchDistance / distance;
        }
        placement.SetPosition(
            placement.Position() -
            WorldDirection((first + second - screen) * camera->orthographicSize / screen.y));
    }
    oldTouchPositions = {first, second};
    oldTouchVector = vector;
    oldTouchDistance = distance;
}

void TouchCamera::DumpFields(nlohmann::json& out) const {
    const auto entry = [](const std::optional<glm::vec2>& point) {
        return point ? nlohmann::json{point->x, point->y} : nlohmann::json(nullptr);
    };
    out["oldTouchPositions"] = {entry(oldTouchPositions[0]), entry(oldTouchPositions[1])};
}

}  // namespace Version3D
