// Input fed from real SDL events through the SDL backend (offscreen window, virtual pad).
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/input/Input.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

class SdlInputTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        BackendSettings settings;
        settings.width = 200;
        settings.height = 100;
        std::string error;
        ASSERT_TRUE(backend.Open(settings, error)) << error;
        backend.PollEvents();  // window and device announcements
    }
    /// One frame in which `events` arrive.
    void Deliver(std::initializer_list<SDL_Event> events) {
        Input::BeginFrame();
        for (SDL_Event event : events) {
            SDL_PushEvent(&event);
        }
        backend.PollEvents();
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        return event;
    }
    SdlBackend backend;
};

TEST_F(SdlInputTest, FingersKeepTheirIdsAndScaleToWindowPixels) {
    Deliver({Finger(SDL_FINGERDOWN, 900, 0.25f, 0.5f), Finger(SDL_FINGERDOWN, 901, 0.75f, 0.5f)});
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(150.0f, 50.0f));
    Deliver({Finger(SDL_FINGERUP, 900, 0.25f, 0.5f), Finger(SDL_FINGERMOTION, 901, 0.8f, 0.5f),
             Finger(SDL_FINGERMOTION, 901, 0.85f, 0.5f)});
    Deliver({});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(170.0f, 50.0f));
}

TEST_F(SdlInputTest, KeysPressedThisFrameByTheirSdlNames) {
    Deliver({Key(SDL_KEYDOWN, SDLK_BACKQUOTE), Key(SDL_KEYDOWN, SDLK_3), Key(SDL_KEYDOWN, SDLK_i),
             Key(SDL_KEYUP, SDLK_i)});
    EXPECT_TRUE(Input::GetKeyDown("`"));
    EXPECT_TRUE(Input::GetKeyDown("3"));
    EXPECT_TRUE(Input::GetKeyDown("I") && Input::GetKeyUp("I")) << "pressed and let go at once";
    Deliver({});
    EXPECT_FALSE(Input::GetKeyDown("`"));
    EXPECT_TRUE(Input::GetKey("`"));
}

TEST_F(SdlInputTest, AGamePadIsListedAndItsButtonsAndAxesAreNamed) {
    // The offscreen window never has the focus SDL wants before it passes a pad's presses on.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index)) << "SDL maps it as a standard pad";
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    Deliver({});
    ASSERT_EQ(Input::GetJoystickNames().size(), 1u);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Deliver({});
    EXPECT_TRUE(Input::GetButtonDown("joystick button 9"));
    EXPECT_NEAR(Input::GetAxis("Axis 6"), 1.0f, 1e-4f);

    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    Deliver({});
    EXPECT_TRUE(Input::GetJoystickNames().empty());
    EXPECT_TRUE(Input::GetButtonUp("joystick button 9")) << "what a removed pad held is let go";
    EXPECT_EQ(Input::GetAxis("Axis 6"), 0.0f);
}

}  // namespace
}  // namespace engine::test
