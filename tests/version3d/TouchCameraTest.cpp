// The touch camera: a tap moves nothing, a drag carries the content with the finger, two
// fingers zoom and roll about their midpoint, and finger-count changes never jump.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "scenes/SceneBuilder.h"
#include "scenes/ViewportTouchGate.h"
#include "tests/engine/EngineFixture.h"
#include "version3d/TouchCamera.h"

namespace {

using engine::SceneObject;

class TouchCameraTest : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        object = SceneObject::Create("InsetCamera");
        camera = object->AddComponent<engine::Camera>();
        camera->orthographicSize = 5.0f;
        object->AddComponent<Version3D::TouchCamera>();
        height = camera->PixelHeight();
    }

    void Touches(const std::vector<glm::vec2>& points) {
        Frame([&] {
            if (points.empty()) {
                engine::Input::ClearTouches();
            } else {
                engine::Input::SetTouches(points);
            }
        });
    }
    glm::vec3 Position() const { return object->GetTransform().Position(); }
    /// The world point under a window pixel.
    glm::vec3 WorldUnder(glm::vec2 window) const {
        const glm::vec2 centre(camera->PixelWidth() * 0.5f, height * 0.5f);
        const glm::vec2 offset = glm::vec2(window.x - centre.x, centre.y - window.y) *
                                 (2.0f * camera->orthographicSize / height);
        return Position() + object->GetTransform().Rotation() * glm::vec3(offset, 0.0f);
    }

    SceneObject* object = nullptr;
    engine::Camera* camera = nullptr;
    float height = 0.0f;
};

TEST_F(TouchCameraTest, ATapMovesNothingAndADragCarriesTheViewWithTheFinger) {
    Touches({{500.0f, 900.0f}});
    Touches({});
    Touches({});
    EXPECT_EQ(Position(), glm::vec3(0.0f));

    Touches({{500.0f, 900.0f}});
    Touches({{600.0f, 900.0f}});
    EXPECT_NEAR(Position().x, -100.0f * 5.0f / height * 2.0f, 1e-5f);
    EXPECT_NEAR(Position().y, 0.0f, 1e-6f);
}

TEST_F(TouchCameraTest, SpreadingFingersHalvesTheSizeAndKeepsTheMidpointsPoint) {
    const glm::vec2 middle(540.0f, 900.0f);
    Touches({middle - glm::vec2(50.0f, 0.0f), middle + glm::vec2(50.0f, 0.0f)});
    const glm::vec3 under = WorldUnder(middle);
    Touches({middle - glm::vec2(100.0f, 0.0f), middle + glm::vec2(100.0f, 0.0f)});
    EXPECT_NEAR(camera->orthographicSize, 2.5f, 1e-5f);
    EXPECT_LT(glm::distance(WorldUnder(middle), under), 1e-4f);
}

TEST_F(TouchCameraTest, TurningTheFingersRollsTheViewTheOtherWay) {
    const glm::vec2 middle(540.0f, 900.0f);
    const auto pair = [&](float degrees) {
        // Counter-clockwise on the screen: y up is minus window y.
        const float a = glm::radians(degrees);
        const glm::vec2 half = glm::vec2(std::cos(a), -std::sin(a)) * 100.0f;
        return std::vector<glm::vec2>{middle + half, middle - half};
    };
    Touches(pair(0.0f));
    Touches(pair(10.0f));
    const glm::quat expected = glm::angleAxis(glm::radians(-10.0f), glm::vec3(0, 0, 1));
    EXPECT_NEAR(glm::abs(glm::dot(object->GetTransform().localRotation, expected)), 1.0f, 1e-5f);
    EXPECT_NEAR(camera->orthographicSize, 5.0f, 1e-4f);
}

TEST_F(TouchCameraTest, FingerCountChangesAndFingersOnOnePixelNeverJump) {
    Touches({{400.0f, 900.0f}, {600.0f, 900.0f}});
    Touches({{400.0f, 900.0f}, {600.0f, 900.0f}, {800.0f, 300.0f}});
    Touches({{400.0f, 900.0f}});
    Touches({{400.0f, 900.0f}});
    EXPECT_LT(glm::length(Position()), 1e-5f) << "two to three to one finger, no movement";

    Touches({{500.0f, 900.0f}, {500.0f, 900.0f}});
    Touches({{500.0f, 900.0f}, {500.0f, 900.0f}});
    Touches({{450.0f, 900.0f}, {550.0f, 900.0f}});
    EXPECT_TRUE(std::isfinite(camera->orthographicSize));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f) << "no scale from a zero distance";
    const glm::vec3 position = Position();
    EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y));
}

}  // namespace

namespace {

TEST_F(TouchCameraTest, OnAnInsetOnlyGesturesBegunOnItsPictureMoveItAndOnlyTheWheelOverItZooms) {
    SceneObject* canvas = SceneBuilder::Canvas("Canvas");
    SceneObject* frame = SceneBuilder::Element("InsetView", canvas, {0.0f, 1.0f}, {150.0f, -150.0f},
                                               {300.0f, 300.0f});
    camera->viewport = frame->GetRectTransform();
    SceneObject::Destroy(object->GetComponent<Version3D::TouchCamera>());
    Frame();
    object->AddComponent<scenes::ViewportTouchGate>();
    object->AddComponent<Version3D::TouchCamera>();
    Frame();
    height = camera->PixelHeight();
    ASSERT_GT(height, 0.0f);

    Touches({{600.0f, 900.0f}});
    Touches({{700.0f, 900.0f}});
    Touches({});
    Touches({});
    EXPECT_EQ(Position(), glm::vec3(0.0f)) << "begun outside the inset";

    Touches({{100.0f, 100.0f}});
    Touches({{200.0f, 100.0f}});
    EXPECT_NEAR(Position().x, -100.0f * 5.0f / height * 2.0f, 1e-5f);
    Touches({});

    // The wheel zooms only with the pointer over the inset: two notches away keep 0.81.
    const auto wheel = [this](glm::vec2 at, float notches) {
        Frame([&] {
            engine::Input::SetMousePosition(at);
            engine::Input::AddMouseScroll({0.0f, notches});
        });
    };
    wheel({600.0f, 900.0f}, 2.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);
    wheel({100.0f, 100.0f}, 2.0f);
    EXPECT_NEAR(camera->orthographicSize, 5.0f * 0.81f, 1e-5f);
    wheel({100.0f, 100.0f}, -2.0f);
    EXPECT_NEAR(camera->orthographicSize, 5.0f, 1e-5f);
}

}  // namespace
