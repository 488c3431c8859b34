#pragma once

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Touch.h"

namespace engine {

/// Per-frame input state, sampled at the start of the frame. Keys are named as SDL names them
/// ("Escape", "S", "1", "`", "AC Back"); positions are window pixels with y down. Controller
/// buttons are "joystick button N", axes "Axis N". Fed by the backend and the automation script.
///
/// Touches keep their identity while they are down: each finger keeps its place in the list
/// (after the fingers that were down before it), its `fingerId` and a movement measured from
/// where it was when the frame began, however many moves arrived. A lifted finger is listed
/// once more with phase Ended, then leaves the list. With mouse simulation on, the finger that
/// went down while no other was down drives mouse button 0 and the mouse position until it
/// lifts; fingers added meanwhile do not move the mouse.
class Input {
public:
    static bool GetKey(const std::string& name);
    static bool GetKeyDown(const std::string& name);
    static bool GetKeyUp(const std::string& name);
    /// Takes this frame's press and release of the key: GetKeyDown and GetKeyUp report neither
    /// to any later reader in the frame (GetKey still tells the key is held). A page that acts on
    /// a key takes it so that what lies under the page does not act on it too.
    static void UseKey(const std::string& name);
    /// Takes this frame's presses and releases of every key but `kept`: a page that covers the
    /// screen lets nothing under it act on a key.
    static void UseKeysBut(std::initializer_list<std::string_view> kept);

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 MousePosition();
    /// The wheel's turn in this frame, in notches: y above 0 away from the user.
    static glm::vec2 MouseScrollDelta();

    static int TouchCount();
    /// The touch at `index` of this frame's list; throws std::out_of_range past its end.
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& Touches();
    /// When set, a lone finger also drives mouse button 0 and the mouse position.
    static bool SimulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool value);
    /// On a platform without a touch screen the held left mouse button is listed as a finger
    /// too (after the fingers down before it), so one-finger gestures work with a mouse drag.
    /// That finger never feeds the simulated mouse: the mouse itself already is.
    static bool MouseActsAsTouch();
    static void SetMouseActsAsTouch(bool value);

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
    static void AddMouseScroll(glm::vec2 delta);
    /// A finger of the platform, known by its id there, put down, moved or lifted.
    static void SetFinger(long long platformId, glm::vec2 position, bool down);
    /// The full list of fingers now down, finger i by its place in the list (the script's way):
    /// fingers past the end of the list are lifted.
    static void SetTouches(const std::vector<glm::vec2>& points);
    /// Lifts every finger.
    static void ClearTouches();
    static void SetButton(const std::string& name, bool down);
    static void SetAxis(const std::string& name, float value);
    static void SetJoystickNames(std::vector<std::string> names);
    static void Reset();
};

}  // namespace engine
