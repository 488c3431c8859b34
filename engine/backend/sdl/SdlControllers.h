#pragma once

#include <SDL.h>

#include <set>
#include <string>
#include <vector>

namespace engine {

/// Game controllers through SDL's game-controller API, and joysticks it has no mapping for,
/// fed to Input: the names of the open devices, buttons as "joystick button N" and axes as
/// "Axis N" (-1 to 1). A controller numbers its buttons and axes as SDL's standard pad does
/// (buttons 0 A, 1 B, 2 X, 3 Y, 4 back, 5 guide, 6 start, 7/8 stick presses, 9/10 shoulders,
/// 11–14 pad up, down, left, right, 15 misc; axes 1/2 left stick, 3/4 right stick, 5/6
/// triggers); a joystick without a mapping by its own numbers. What a removed device held is
/// released.
class SdlControllers {
public:
    SdlControllers() = default;
    ~SdlControllers();
    SdlControllers(const SdlControllers&) = delete;
    SdlControllers& operator=(const SdlControllers&) = delete;

    /// Takes a device, button or axis event; false when the event is none of these.
    bool Handle(const SDL_Event& event);

private:
    struct Device {
        SDL_JoystickID id = -1;
        SDL_GameController* controller = nullptr;
        SDL_Joystick* joystick = nullptr;
        std::set<std::string> held;
        std::set<std::string> axes;
    };

    void Open(int deviceIndex, bool asController);
    void Close(SDL_JoystickID id);
    void PublishNames() const;
    Device* Find(SDL_JoystickID id);
    void Button(SDL_JoystickID id, bool controllerEvent, int button, bool down);
    void Axis(SDL_JoystickID id, bool controllerEvent, int axis, Sint16 value);

    std::vector<Device> devices;
};

}  // namespace engine
