#include "engine/backend/sdl/SdlControllers.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

SdlControllers::~SdlControllers() {
    for (const Device& device : devices) {
        device.controller ? SDL_GameControllerClose(device.controller)
                          : SDL_JoystickClose(device.joystick);
    }
}

bool SdlControllers::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Open(event.cdevice.which, true);
            return true;
        case SDL_JOYDEVICEADDED:
            // A device SDL has a mapping for also arrives as a controller.
            if (!SDL_IsGameController(event.jdevice.which)) {
                Open(event.jdevice.which, false);
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(event.cdevice.which);
            return true;
        case SDL_JOYDEVICEREMOVED:
            Close(event.jdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            Button(event.cbutton.which, true, event.cbutton.button,
                   event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            Button(event.jbutton.which, false, event.jbutton.button,
                   event.type == SDL_JOYBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            Axis(event.caxis.which, true, event.caxis.axis, event.caxis.value);
            return true;
        case SDL_JOYAXISMOTION:
            Axis(event.jaxis.which, false, event.jaxis.axis, event.jaxis.value);
            return true;
        default:
            return false;
    }
}

void SdlControllers::Open(int deviceIndex, bool asController) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (Find(id)) {
        return;  // already open: SDL announces a device once per API
    }
    Device device;
    device.id = id;
    if (asController) {
        device.controller = SDL_GameControllerOpen(deviceIndex);
        device.joystick =
            device.controller ? SDL_GameControllerGetJoystick(device.controller) : nullptr;
    } else {
        device.joystick = SDL_JoystickOpen(deviceIndex);
    }
    if (!device.joystick) {
        Log::Warning(std::string("cannot open a controller: ") + SDL_GetError());
        return;
    }
    devices.push_back(device);
    PublishNames();
}

void SdlControllers::Close(SDL_JoystickID id) {
    const auto found = std::find_if(devices.begin(), devices.end(),
                                    [id](const Device& device) { return device.id == id; });
    if (found == devices.end()) {
        return;
    }
    for (const std::string& button : found->held) {
        Input::SetButton(button, false);
    }
    for (const std::string& axis : found->axes) {
        Input::SetAxis(axis, 0.0f);
    }
    found->controller ? SDL_GameControllerClose(found->controller)
                      : SDL_JoystickClose(found->joystick);
    devices.erase(found);
    PublishNames();
}

void SdlControllers::PublishNames() const {
    std::vector<std::string> names;
    for (const Device& device : devices) {
        const char* name = device.controller ? SDL_GameControllerName(device.controller)
                                             : SDL_JoystickName(device.joystick);
        names.emplace_back(name ? name : "");
    }
    Input::SetJoystickNames(names);
}

SdlControllers::Device* SdlControllers::Find(SDL_JoystickID id) {
    const auto found = std::find_if(devices.begin(), devices.end(),
                                    [id](const Device& device) { return device.id == id; });
    return found == devices.end() ? nullptr : &*found;
}

void SdlControllers::Button(SDL_JoystickID id, bool controllerEvent, int button, bool down) {
    Device* device = Find(id);
    // A controller's buttons come twice, raw and mapped: only the mapped ones count.
    if (!device || (device->controller != nullptr) != controllerEvent) {
        return;
    }
    const std::string name = "joystick button " + std::to_string(button);
    down ? (void)device->held.insert(name) : (void)device->held.erase(name);
    Input::SetButton(name, down);
}

void SdlControllers::Axis(SDL_JoystickID id, bool controllerEvent, int axis, Sint16 value) {
    Device* device = Find(id);
    if (!device || (device->controller != nullptr) != controllerEvent) {
        return;
    }
    const std::string name = "Axis " + std::to_string(axis + 1);
    device->axes.insert(name);
    Input::SetAxis(name, std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f));
}

}  // namespace engine
