// The panorama camera: viewpoints in order with their labels, the angles rule, missing labels
// and an empty list, and the free camera entered at the "Free" viewpoint.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Text.h"
#include "packages/localization/Localization.h"
#include "tests/engine/EngineFixture.h"
#include "version3d/ControlCamera.h"

namespace {

using engine::SceneObject;
using Version3D::ControlCamera;

// Without a backend the screen is 1080 x 1920.
constexpr glm::vec2 LEFT_LOW{200.0f, 1200.0f};
constexpr glm::vec2 RIGHT_LOW{900.0f, 1200.0f};

class ControlCameraTest : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Resources::SetRoot(FINGERHOLE_SOURCE_DIR "/resources");
        localization::Localization::Initialize(std::string("English"));
    }

    engine::Text* Label(const std::string& name) {
        return SceneObject::Create(name)->AddComponent<engine::Text>();
    }
    void Labels() {
        first = Label("TextPositionCamera3D");
        second = Label("TextPositionCamera3DAlt");
        Label("TextDebug");
    }

    /// A camera with `count` viewpoints; viewpoint i looks at (i, 0, 0) with field of view
    /// 10 + i and the angles `angles[i]` (zero when not given).
    ControlCamera* Camera(int count, const std::vector<glm::vec3>& angles = {}) {
        rig = SceneObject::Create("CameraRig");
        SceneObject* object = SceneObject::Create("Camera3D", rig);
        object->SetActive(false);
        camera = object->AddComponent<engine::Camera>();
        camera->orthographic = false;
        auto* control = object->AddComponent<ControlCamera>();
        control->main = &rig->GetTransform();
        for (int i = 0; i < count; ++i) {
            control->panoramaPosiotions.push_back({static_cast<float>(i), 0.0f, 0.0f});
            control->cameraZoom.push_back(10.0f + static_cast<float>(i));
            control->panoramaAngel.push_back(i < static_cast<int>(angles.size()) ? angles[i]
                                                                                 : glm::vec3(0.0f));
        }
        object->SetActive(true);
        return control;
    }

    /// The labels after each of `presses` presses.
    std::vector<std::string> Presses(ControlCamera& control, int presses) {
        std::vector<std::string> labels;
        for (int i = 0; i < presses; ++i) {
            control.ClickOnPannelPanorama();
            labels.push_back(second->text);
        }
        return labels;
    }

    /// Steps to the "Free" viewpoint and starts the free camera with a short drag.
    void EnterFreeCamera(ControlCamera& control) {
        Frames(30);  // clear of the start, which counts as the last release
        while (control.CurrentPosition() != ControlCamera::FREE_VIEWPOINT) {
            control.ClickOnPannelPanorama();
        }
        Touches({LEFT_LOW});
        Touches({LEFT_LOW + glm::vec2(4.0f, 0.0f)});
    }

    /// One frame with these fingers down.
    void Touches(const std::vector<glm::vec2>& points) {
        Frame([&] { engine::Input::SetTouches(points); });
    }
    /// Every finger lifted, and time for the lift not to count towards a double tap.
    void Lift() {
        Frame([] { engine::Input::ClearTouches(); });
        Frames(30);
    }

    void Tap(glm::vec2 at) {
        Frame([at] {
            engine::Input::SetMousePosition(at);
            engine::Input::SetMouseButton(0, true);
        });
        Frame([] { engine::Input::SetMouseButton(0, false); });
    }

    engine::Text* first = nullptr;
    engine::Text* second = nullptr;
    SceneObject* rig = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(ControlCameraTest, PressesStepThroughTheViewpointsAndWrap) {
    struct Case {
        int viewpoints;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {1, {"I", "I", "I"}},
        {3, {"II", "III", "I", "II"}},
        {8, {"II", "III", "IV", "V", "VI", "VII", "Free", "I"}},
        {10, {"II", "III", "IV", "V", "VI", "VII", "Free", "", "", "I"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewpoints);
        Labels();
        ControlCamera* control = Camera(c.viewpoints);
        EXPECT_EQ(first->text, "I");
        EXPECT_EQ(control->CurrentPosition(), 0);
        EXPECT_EQ(Presses(*control, static_cast<int>(c.labels.size())), c.labels);
        EXPECT_EQ(first->text, second->text);
        for (const char* name :
             {"CameraRig", "TextPositionCamera3D", "TextPositionCamera3DAlt", "TextDebug"}) {
            SceneObject::Destroy(SceneObject::Find(name));
        }
        Frame();
    }
}

TEST_F(ControlCameraTest, AViewpointPlacesTheRigAndTheFieldOfView) {
    Labels();
    const glm::vec3 own(0.0f, 0.0f, 0.001f);
    ControlCamera* control =
        Camera(4, {{0.0f, 30.0f, 0.0f}, {0.0f, 0.0f, 0.000001f}, own, {0.0f, 0.0f, 0.0f}});
    const auto anglesNow = [&] {
        return glm::degrees(glm::eulerAngles(rig->GetTransform().localRotation));
    };
    EXPECT_NEAR(anglesNow().y, 30.0f, 1e-3f);
    control->ClickOnPannelPanorama();
    EXPECT_EQ(rig->GetTransform().localPosition, glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 11.0f);
    EXPECT_NEAR(anglesNow().y, 30.0f, 1e-3f) << "a nearly zero vector takes viewpoint 0's angles";
    control->ClickOnPannelPanorama();
    EXPECT_NEAR(anglesNow().y, 0.0f, 1e-3f) << "(0, 0, 0.001) keeps its own";
    control->ClickOnPannelPanorama();
    EXPECT_NEAR(anglesNow().y, 30.0f, 1e-3f);
}

TEST_F(ControlCameraTest, MissingLabelsAndAnEmptyListAreReportedAndSurvived) {
    Camera(2);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "TextDebug"), 1);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "TextPositionCamera3DAlt"), 1);
    SceneObject::Destroy(rig);
    Frame();

    second = Label("TextPositionCamera3DAlt");
    Camera(3);
    EXPECT_EQ(second->text, "I") << "only the second label is there; it still shows";
    SceneObject::Destroy(rig);
    Frame();

    ControlCamera* empty = Camera(0);
    empty->ClickOnPannelPanorama();
    EXPECT_EQ(empty->CurrentPosition(), -1);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "no viewpoints"), 1);
}

TEST_F(ControlCameraTest, TheFreeViewpointStartsTheFreeCameraOnADragOnTheLeftHalf) {
    Labels();
    ControlCamera* control = Camera(8);
    Presses(*control, ControlCamera::FREE_VIEWPOINT);
    Touches({RIGHT_LOW});
    Touches({RIGHT_LOW + glm::vec2(6.0f, 0.0f)});
    EXPECT_FALSE(control->IsCameraFree()) << "the right half is left to the inset";
    Lift();
    EnterFreeCamera(*control);
    EXPECT_TRUE(control->IsCameraFree());
    control->ClickOnPannelPanorama();
    EXPECT_EQ(second->text, "Free") << "the panorama button rests while the camera is free";
}

TEST_F(ControlCameraTest, FreeCameraTurnsWithOneFingerAndZoomsWithTwo) {
    Labels();
    ControlCamera* control = Camera(8);
    EnterFreeCamera(*control);
    const glm::quat before = rig->GetTransform().localRotation;
    Touches({LEFT_LOW + glm::vec2(4.0f, -50.0f)});
    // 50 pixels up turns 10 degrees about world x.
    const glm::quat turned = rig->GetTransform().localRotation * glm::inverse(before);
    EXPECT_NEAR(glm::degrees(glm::angle(turned)), 10.0f, 1e-2f);
    Lift();

    // Fingers moving apart vertically: the field of view shrinks by the growth times 0.04.
    const float fieldOfView = camera->fieldOfView;
    Touches({{200.0f, 1000.0f}, {300.0f, 1200.0f}});
    Touches({{200.0f, 950.0f}, {300.0f, 1250.0f}});
    const float grown =
        glm::length(glm::vec2(100.0f, 300.0f)) - glm::length(glm::vec2(100.0f, 200.0f));
    EXPECT_NEAR(camera->fieldOfView, std::max(fieldOfView - grown * 0.04f, 6.0f), 1e-3f);
    for (int i = 0; i < 40; ++i) {
        Touches({{200.0f, 950.0f - 20.0f * i}, {300.0f, 1250.0f + 20.0f * i}});
    }
    EXPECT_FLOAT_EQ(camera->fieldOfView, ControlCamera::MIN_FIELD_OF_VIEW);
}

TEST_F(ControlCameraTest, TheWheelZoomsAtTheFreeViewpointOnTheLeftHalfOnly) {
    Labels();
    ControlCamera* control = Camera(8);
    const auto wheel = [this](glm::vec2 at, float notches) {
        Frame([&] {
            engine::Input::SetMousePosition(at);
            engine::Input::AddMouseScroll({0.0f, notches});
        });
    };
    const float atViewpointOne = camera->fieldOfView;
    wheel(LEFT_LOW, 1.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, atViewpointOne) << "the viewpoints keep their own";

    Presses(*control, ControlCamera::FREE_VIEWPOINT);
    const float atFree = camera->fieldOfView;
    wheel(RIGHT_LOW, 1.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, atFree) << "the right half is left to the inset";
    wheel(LEFT_LOW, 1.0f);
    EXPECT_NEAR(camera->fieldOfView, atFree - 40.0f * 0.04f, 1e-4f) << "a notch away zooms in";
    EXPECT_TRUE(control->IsCameraFree());
    wheel(LEFT_LOW, -100.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, ControlCamera::MAX_FIELD_OF_VIEW);
}

TEST_F(ControlCameraTest, ADoubleTapOnTheLeftHalfBringsViewpointOneBack) {
    Labels();
    ControlCamera* control = Camera(8);
    EnterFreeCamera(*control);
    Lift();
    Tap(RIGHT_LOW);
    Tap(RIGHT_LOW);
    EXPECT_TRUE(control->IsCameraFree()) << "a double tap on the right half";
    Frames(30);
    Tap({LEFT_LOW.x, 100.0f});
    Tap({LEFT_LOW.x, 100.0f});
    EXPECT_TRUE(control->IsCameraFree()) << "a double tap in the top bar";
    Frames(30);
    Tap(LEFT_LOW);
    Frames(20);
    Tap(LEFT_LOW);
    EXPECT_TRUE(control->IsCameraFree()) << "taps too far apart";
    Tap(LEFT_LOW);
    EXPECT_FALSE(control->IsCameraFree());
    EXPECT_EQ(control->CurrentPosition(), 0);
    EXPECT_EQ(second->text, "I");
}

}  // namespace
