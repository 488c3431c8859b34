#include "version3d/ControlCamera.h"

#include <algorithm>
#include <array>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "mainscene/OutputController.h"
#include "packages/localization/Localization.h"

namespace Version3D {

namespace {
constexpr std::array<const char*, ControlCamera::FREE_VIEWPOINT> ROMAN = {"I", "II", "III", "IV",
                                                                          "V", "VI", "VII"};
/// Angles whose squared length is below this count as zero.
constexpr float ZERO_ANGLES = 9.99999944e-11f;
constexpr float LEFT_HALF = 0.5f;
/// Taps in the top 15 % of the screen (the top bar) are not double taps.
constexpr float BELOW_TOP = 0.85f;
constexpr float IDLE_TURN_DEGREES = 0.9f;
/// A wheel notch narrows the view as much as a pinch closing by this many pixels would.
constexpr float WHEEL_PINCH_PIXELS = 40.0f;

engine::Text* TextOf(const char* name) {
    engine::SceneObject* object = engine::SceneObject::Find(name);
    return object ? object->GetComponent<engine::Text>() : nullptr;
}

glm::vec2 ScreenSize() {
    return {static_cast<float>(std::max(engine::Application::ScreenWidth(), 1)),
            static_cast<float>(std::max(engine::Application::ScreenHeight(), 1))};
}

/// A window point (y down) measured from the lower left corner.
glm::vec2 FromLowerLeft(glm::vec2 window) {
    return {window.x, ScreenSize().y - window.y};
}

/// A window movement (y down) with y up.
glm::vec2 Upward(glm::vec2 delta) {
    return {delta.x, -delta.y};
}

bool SameWay(float a, float b) {
    return (a > 0.0f && b > 0.0f) || (a < 0.0f && b < 0.0f);
}
}  // namespace

void ControlCamera::Awake() {
    outputController = engine::SceneManager::FindObjectOfType<OutputController>();
    myCamera = GetComponent<engine::Camera>();
    textDebug = TextOf("TextDebug");
    if (!textDebug) {
        engine::Log::Warning("ControlCamera: no active text 'TextDebug'");
    }
    textCameraPosiotion = TextOf("TextPositionCamera3D");
    textCameraPosiotionAlt = TextOf("TextPositionCamera3DAlt");
    if (!textCameraPosiotionAlt) {
        engine::Log::Warning(
            "ControlCamera: no active text 'TextPositionCamera3DAlt'; its label is not shown");
    }
    currentPosition = -1;
    ClickOnPannelPanorama();
    NumberRome();
    engine::Input::SetSimulateMouseWithTouches(true);
}

void ControlCamera::ClickOnPannelPanorama() {
    isTouch = true;
    if (isCameraFree) {
        return;
    }
    if (panoramaPosiotions.empty()) {
        // The wrap below would never end.
        if (!reportedNoViewpoints) {
            engine::Log::Warning("ControlCamera: no viewpoints; the camera stays where it is");
            reportedNoViewpoints = true;
        }
        return;
    }
    ++currentPosition;
    if (currentPosition >= static_cast<int>(panoramaPosiotions.size())) {
        isCameraFree = false;
        currentPosition = 0;
    }
    ApplyViewpoint(currentPosition);
    NumberRome();
}

void ControlCamera::ApplyViewpoint(int index) {
    if (engine::Transform* rig = main.Get()) {
        rig->localPosition = panoramaPosiotions[index];
        if (index < static_cast<int>(panoramaAngel.size())) {
            glm::vec3 angles = panoramaAngel[index];
            if (glm::dot(angles, angles) < ZERO_ANGLES) {
                angles = panoramaAngel[0];
            }
            rig->SetLocalEulerAngles(angles);
        }
    }
    if (engine::Camera* camera = myCamera.Get(); camera && index < int(cameraZoom.size())) {
        camera->fieldOfView = cameraZoom[index];
    }
}

void ControlCamera::NumberRome() {
    std::string label;
    if (currentPosition >= 0 && currentPosition < FREE_VIEWPOINT) {
        label = ROMAN[currentPosition];
    } else if (currentPosition == FREE_VIEWPOINT) {
        label = localization::Localization::PhraseOr("Free", "");
    }
    if (engine::Text* text = textCameraPosiotion.Get()) {
        text->text = label;
    }
    if (engine::Text* text = textCameraPosiotionAlt.Get()) {
        text->text = label;
    }
}

void ControlCamera::Update() {
    if (!isCameraFree && currentPosition == FREE_VIEWPOINT && FreeGestureStarts()) {
        isCameraFree = true;
    }
    if (isCameraFree) {
        CameraTouchControll();
    }
    if (currentPosition == FREE_VIEWPOINT) {
        ZoomWithWheel();
    }
}

void ControlCamera::ZoomWithWheel() {
    const float notches = engine::Input::MouseScrollDelta().y;
    engine::Camera* camera = myCamera.Get();
    if (notches == 0.0f || !camera ||
        engine::Input::MousePosition().x / ScreenSize().x > LEFT_HALF) {
        return;
    }
    isCameraFree = true;
    camera->fieldOfView =
        std::clamp(camera->fieldOfView - notches * WHEEL_PINCH_PIXELS * perspectiveZoomSpeed,
                   MIN_FIELD_OF_VIEW, MAX_FIELD_OF_VIEW);
}

bool ControlCamera::FreeGestureStarts() const {
    const int count = engine::Input::TouchCount();
    if (count < 1 || count > 2) {
        return false;
    }
    const glm::vec2 first = FromLowerLeft(engine::Input::GetTouch(0).position) / ScreenSize();
    if (first.x >= LEFT_HALF || first.y >= BELOW_TOP) {
        return false;
    }
    // A tap that does not move (on a button, say) leaves the viewpoint alone.
    for (const engine::Touch& touch : engine::Input::Touches()) {
        if (touch.deltaPosition != glm::vec2(0.0f)) {
            return true;
        }
    }
    return false;
}

void ControlCamera::CameraTouchControll() {
    if (DoubleTapReturns()) {
        return;
    }
    const int count = engine::Input::TouchCount();
    if (count >= 1 && engine::Input::GetTouch(0).position.x / ScreenSize().x > LEFT_HALF) {
        return;
    }
    if (count == 1) {
        TurnWithOneFinger();
    } else if (count == 2) {
        PanOrZoomWithTwoFingers();
    } else if (count == 0 && !isTouch) {
        if (engine::Transform* rig = main.Get()) {
            rig->localRotation =
                rig->localRotation *
                glm::angleAxis(glm::radians(IDLE_TURN_DEGREES), glm::vec3(1.0f, 0.0f, 0.0f));
        }
    }
}

bool ControlCamera::DoubleTapReturns() {
    if (!engine::Input::GetMouseButtonUp(0)) {
        return false;
    }
    const float now = engine::Time::TimeSinceStart();
    const glm::vec2 at = FromLowerLeft(engine::Input::MousePosition()) / ScreenSize();
    const bool returns =
        now - lastClick < DOUBLE_TAP_SECONDS && at.x < LEFT_HALF && at.y < BELOW_TOP;
    lastClick = now;
    if (returns) {
        ResumeFreeCamera();
    }
    return returns;
}

void ControlCamera::TurnWithOneFinger() {
    engine::Transform* rig = main.Get();
    if (!rig) {
        return;
    }
    const glm::vec2 delta = Upward(engine::Input::GetTouch(0).deltaPosition);
    const glm::vec3 degrees(delta.y * speedRotate, 0.0f, -delta.x * speedRotate);
    rig->SetRotation(glm::quat(glm::radians(degrees)) * rig->Rotation());
}

void ControlCamera::PanOrZoomWithTwoFingers() {
    const engine::Touch& first = engine::Input::GetTouch(0);
    const engine::Touch& second = engine::Input::GetTouch(1);
    const glm::vec2 d0 = Upward(first.deltaPosition);
    const glm::vec2 d1 = Upward(second.deltaPosition);
    if (SameWay(d0.x, d1.x) || SameWay(d0.y, d1.y)) {
        if (engine::Transform* rig = main.Get()) {
            rig->localPosition += glm::vec3(d0.x * speedTransform, 0.0f, d0.y * speedTransform);
        }
        return;
    }
    const bool opposite = (d0.y > 0.0f && d1.y < 0.0f) || (d0.y < 0.0f && d1.y > 0.0f);
    engine::Camera* camera = myCamera.Get();
    if (!opposite || !camera) {
        return;
    }
    const glm::vec2 p0 = FromLowerLeft(first.position);
    const glm::vec2 p1 = FromLowerLeft(second.position);
    const float before = glm::length((p0 - d0) - (p1 - d1));
    const float now = glm::length(p0 - p1);
    camera->fieldOfView = std::clamp(camera->fieldOfView + (before - now) * perspectiveZoomSpeed,
                                     MIN_FIELD_OF_VIEW, MAX_FIELD_OF_VIEW);
}

void ControlCamera::ResumeFreeCamera() {
    isCameraFree = false;
    currentPosition = -1;
    ClickOnPannelPanorama();
}

void ControlCamera::DumpFields(nlohmann::json& out) const {
    out["currentPosition"] = currentPosition;
    out["isCameraFree"] = isCameraFree;
    out["viewpoints"] = panoramaPosiotions.size();
    out["speeds"] = {perspectiveZoomSpeed, speedRotate, speedTransform, speedY};
}

}  // namespace Version3D
