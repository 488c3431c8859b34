#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace engine::test {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, KeyEdgesLastOneFrame) {
    Input::BeginFrame();
    Input::SetKey("Escape", true);
    EXPECT_TRUE(Input::GetKeyDown("Escape"));
    EXPECT_TRUE(Input::GetKey("Escape"));
    Input::SetKey("Escape", true);  // a repeat is no new press

    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown("Escape"));
    EXPECT_TRUE(Input::GetKey("Escape"));

    Input::BeginFrame();
    Input::SetKey("Escape", false);
    EXPECT_TRUE(Input::GetKeyUp("Escape"));
    EXPECT_FALSE(Input::GetKey("Escape"));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp("Escape"));
    EXPECT_FALSE(Input::GetKeyDown("S"));
}

TEST_F(InputTest, AUsedKeyShowsNoEdgeForTheRestOfTheFrameButStaysHeld) {
    Input::BeginFrame();
    Input::SetKey("1", true);
    Input::SetKey("2", true);
    Input::UseKey("1");
    EXPECT_FALSE(Input::GetKeyDown("1"));
    EXPECT_TRUE(Input::GetKey("1"));
    EXPECT_TRUE(Input::GetKeyDown("2")) << "only the key used";

    Input::BeginFrame();
    Input::SetKey("1", false);
    Input::UseKey("1");
    EXPECT_FALSE(Input::GetKeyUp("1"));
    EXPECT_FALSE(Input::GetKey("1"));
    Input::BeginFrame();
    Input::SetKey("1", true);
    EXPECT_TRUE(Input::GetKeyDown("1")) << "the next press shows again";
}

TEST_F(InputTest, UsingEveryKeyButSomeLeavesOnlyThoseForLaterReaders) {
    Input::BeginFrame();
    for (const char* key : {"1", "5", "Escape"}) {
        Input::SetKey(key, true);
    }
    Input::UseKeysBut({"Escape"});
    EXPECT_FALSE(Input::GetKeyDown("1"));
    EXPECT_FALSE(Input::GetKeyDown("5"));
    EXPECT_TRUE(Input::GetKey("5")) << "still held";
    EXPECT_TRUE(Input::GetKeyDown("Escape"));

    Input::BeginFrame();
    Input::SetKey("5", false);
    Input::SetKey("Escape", false);
    Input::UseKeysBut({"Escape"});
    EXPECT_FALSE(Input::GetKeyUp("5"));
    EXPECT_TRUE(Input::GetKeyUp("Escape"));
}

TEST_F(InputTest, PressAndReleaseInOneFrameShowBothEdges) {
    Input::BeginFrame();
    Input::SetMouseButton(0, true);
    Input::SetMouseButton(0, false);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
}

TEST_F(InputTest, TouchesGoThroughBeganMovedStationaryEndedAndLeave) {
    Input::BeginFrame();
    Input::SetTouches({{10.0f, 20.0f}, {50.0f, 60.0f}});
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::SetTouches({{15.0f, 20.0f}, {50.0f, 60.0f}});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(5.0f, 0.0f));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);

    Input::BeginFrame();
    Input::SetTouches({{15.0f, 20.0f}});  // the second finger lifts
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 1);

    Input::ClearTouches();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, FirstTouchDrivesTheMouseOnlyWhileSimulationIsOn) {
    Input::BeginFrame();
    Input::SetTouches({{30.0f, 40.0f}, {90.0f, 90.0f}});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(30.0f, 40.0f));
    Input::BeginFrame();
    Input::SetTouches({{35.0f, 40.0f}, {90.0f, 90.0f}});
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "a moving finger is no new press";
    EXPECT_EQ(Input::MousePosition(), glm::vec2(35.0f, 40.0f));
    Input::BeginFrame();
    Input::ClearTouches();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    Input::SetSimulateMouseWithTouches(false);
    Input::BeginFrame();
    Input::SetTouches({{70.0f, 80.0f}});
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(35.0f, 40.0f));
}

TEST_F(InputTest, FingersKeepTheirIdentityWhenAnotherLifts) {
    Input::BeginFrame();
    Input::SetFinger(7001, {100.0f, 100.0f}, true);
    Input::SetFinger(7002, {300.0f, 300.0f}, true);
    Input::BeginFrame();
    Input::SetFinger(7001, {100.0f, 100.0f}, false);  // the first finger lifts
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    const Touch& remaining = Input::GetTouch(0);
    EXPECT_EQ(remaining.fingerId, 1);
    EXPECT_EQ(remaining.position, glm::vec2(300.0f, 300.0f));
    EXPECT_EQ(remaining.deltaPosition, glm::vec2(0.0f)) << "no jump to the lifted finger";

    // A new finger takes the free id and goes after the one already down.
    Input::SetFinger(7003, {50.0f, 50.0f}, true);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(InputTest, MovesWithinAFrameAddUpToItsDelta) {
    Input::BeginFrame();
    Input::SetFinger(5, {10.0f, 10.0f}, true);
    Input::SetFinger(5, {14.0f, 10.0f}, true);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began) << "began this frame, moved or not";
    Input::BeginFrame();
    Input::SetFinger(5, {20.0f, 12.0f}, true);
    Input::SetFinger(5, {30.0f, 15.0f}, true);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(16.0f, 5.0f));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    Input::SetFinger(5, {14.0f, 10.0f}, true);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary) << "back where the frame began";
}

TEST_F(InputTest, OnlyALoneFingerDrivesTheSimulatedMouse) {
    Input::BeginFrame();
    Input::SetFinger(1, {10.0f, 10.0f}, true);
    Input::SetFinger(2, {90.0f, 90.0f}, true);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Input::BeginFrame();
    Input::SetFinger(2, {95.0f, 90.0f}, true);
    EXPECT_EQ(Input::MousePosition(), glm::vec2(10.0f, 10.0f))
        << "the second finger moves no mouse";
    Input::SetFinger(1, {12.0f, 10.0f}, false);
    EXPECT_TRUE(Input::GetMouseButtonUp(0)) << "the driving finger lifts: the button is up";
    Input::BeginFrame();
    Input::SetFinger(2, {99.0f, 90.0f}, true);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "the other finger does not take over mid-gesture";
    EXPECT_EQ(Input::MousePosition(), glm::vec2(12.0f, 10.0f));
}

TEST_F(InputTest, WithoutATouchScreenTheLeftButtonDragIsAFinger) {
    Input::SetMouseActsAsTouch(true);
    Input::BeginFrame();
    Input::SetMousePosition({40.0f, 50.0f});
    EXPECT_EQ(Input::TouchCount(), 0) << "a pointer that only hovers is no finger";
    Input::SetMouseButton(1, true);
    EXPECT_EQ(Input::TouchCount(), 0) << "nor is another button";
    Input::SetMouseButton(0, true);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the press stays a press for the UI";

    Input::BeginFrame();
    Input::SetMousePosition({46.0f, 52.0f});
    Input::SetMousePosition({50.0f, 58.0f});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10.0f, 8.0f));

    // The script's fingers come and go beside it without lifting it or moving the mouse.
    Input::BeginFrame();
    Input::SetTouches({{300.0f, 300.0f}});
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    Input::ClearTouches();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::MousePosition(), glm::vec2(50.0f, 58.0f));

    Input::BeginFrame();
    Input::SetMouseButton(0, false);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0)) << "a release, once, for the click";
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, OnATouchScreenTheMouseIsNoFingerAndFingersStillDriveIt) {
    Input::BeginFrame();
    Input::SetMouseButton(0, true);
    EXPECT_EQ(Input::TouchCount(), 0);
    Input::SetMouseButton(0, false);

    // Switched on, a finger of the platform still feeds the mouse, but adds no second finger.
    Input::SetMouseActsAsTouch(true);
    Input::BeginFrame();
    Input::SetFinger(9, {20.0f, 30.0f}, true);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::TouchCount(), 1);

    // A held drag ends when a touch screen shows up.
    Input::SetFinger(9, {20.0f, 30.0f}, false);
    Input::BeginFrame();
    Input::BeginFrame();
    Input::SetMouseButton(0, true);
    ASSERT_EQ(Input::TouchCount(), 1);
    Input::SetMouseActsAsTouch(false);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputTest, WheelNotchesAddUpWithinAFrame) {
    Input::BeginFrame();
    Input::AddMouseScroll({0.0f, 1.0f});
    Input::AddMouseScroll({0.0f, 0.5f});
    EXPECT_EQ(Input::MouseScrollDelta(), glm::vec2(0.0f, 1.5f));
    Input::BeginFrame();
    EXPECT_EQ(Input::MouseScrollDelta(), glm::vec2(0.0f));
}

TEST_F(InputTest, ControllerButtonsAxesAndNames) {
    EXPECT_EQ(Input::GetAxis("Axis 12"), 0.0f);
    Input::SetAxis("Axis 12", -0.5f);
    EXPECT_EQ(Input::GetAxis("Axis 12"), -0.5f);
    Input::BeginFrame();
    Input::SetButton("joystick button 9", true);
    EXPECT_TRUE(Input::GetButtonDown("joystick button 9"));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetButton("joystick button 9"));
    EXPECT_FALSE(Input::GetButtonDown("joystick button 9"));
    Input::SetButton("joystick button 9", false);
    EXPECT_TRUE(Input::GetButtonUp("joystick button 9"));
    Input::SetJoystickNames({"Pad"});
    EXPECT_EQ(Input::GetJoystickNames(), std::vector<std::string>{"Pad"});
}

}  // namespace
}  // namespace engine::test
