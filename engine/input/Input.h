#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Touch.h"

namespace engine {

/// Per-frame input state, sampled at the start of the frame. Keys are named as SDL names them
/// ("Escape", "S", "1", "`", "AC Back"); positions are window pixels with y down. Controller
/// buttons are "joystick button N", axes "Axis N". Fed by the backend and the automation script.
class Input {
public:
    static bool GetKey(const std::string& name);
    static bool GetKeyDown(const std::string& name);
    static bool GetKeyUp(const std::string& name);

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 MousePosition();

    static int TouchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& Touches();
    /// When set, the first touch also drives mouse button 0 and the mouse position.
    static bool SimulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool value);

    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);
    static float GetAxis(const std::string& name);
    static std::vector<std::string> GetJoystickNames();

    // Feeding, by the backend and the script, between BeginFrame calls.
    /// Starts a new frame: "down" and "up" edges of the previous frame are cleared.
    static void BeginFrame();
    static void SetKey(const std::string& name, bool down);
    static void SetMouseButton(int button, bool down);
    static void SetMousePosition(glm::vec2 position);
    /// The full list of fingers now down (at least one); phases follow from the last list.
    static void SetTouches(const std::vector<glm::vec2>& points);
    static void ClearTouches();
    static void SetButton(const std::string& name, bool down);
    static void SetAxis(const std::string& name, float value);
    static void SetJoystickNames(std::vector<std::string> names);
    static void Reset();
};

}  // namespace engine
