#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

namespace {
/// A set of held things with the edges of the current frame.
struct Edges {
    std::set<std::string> held, down, up;

    void Set(const std::string& name, bool pressed) {
        if (pressed && !held.contains(name)) {
            held.insert(name);
            down.insert(name);
        } else if (!pressed && held.contains(name)) {
            held.erase(name);
            up.insert(name);
        }
    }
    void BeginFrame() {
        down.clear();
        up.clear();
    }
};

struct State {
    Edges keys, mouse, buttons;
    glm::vec2 mousePosition{0.0f};
    std::vector<Touch> touches;
    bool simulateMouse = true;
    std::map<std::string, float> axes;
    std::vector<std::string> joysticks;
};
State& TheState() {
    static State state;
    return state;
}
std::string MouseName(int button) { return std::to_string(button); }
}  // namespace

bool Input::GetKey(const std::string& name) { return TheState().keys.held.contains(name); }
bool Input::GetKeyDown(const std::string& name) { return TheState().keys.down.contains(name); }
bool Input::GetKeyUp(const std::string& name) { return TheState().keys.up.contains(name); }

bool Input::GetMouseButton(int b) { return TheState().mouse.held.contains(MouseName(b)); }
bool Input::GetMouseButtonDown(int b) { return TheState().mouse.down.contains(MouseName(b)); }
bool Input::GetMouseButtonUp(int b) { return TheState().mouse.up.contains(MouseName(b)); }
glm::vec2 Input::MousePosition() { return TheState().mousePosition; }

int Input::TouchCount() { return static_cast<int>(TheState().touches.size()); }
const Touch& Input::GetTouch(int index) { return TheState().touches.at(static_cast<size_t>(index)); }
const std::vector<Touch>& Input::Touches() { return TheState().touches; }
bool Input::SimulateMouseWithTouches() { return TheState().simulateMouse; }
void Input::SetSimulateMouseWithTouches(bool value) { TheState().simulateMouse = value; }

bool Input::GetButton(const std::string& name) { return TheState().buttons.held.contains(name); }
bool Input::GetButtonDown(const std::string& n) { return TheState().buttons.down.contains(n); }
bool Input::GetButtonUp(const std::string& name) { return TheState().buttons.up.contains(name); }

float Input::GetAxis(const std::string& name) {
    const auto found = TheState().axes.find(name);
    return found == TheState().axes.end() ? 0.0f : found->second;
}

std::vector<std::string> Input::GetJoystickNames() { return TheState().joysticks; }

void Input::BeginFrame() {
    State& state = TheState();
    state.keys.BeginFrame();
    state.mouse.BeginFrame();
    state.buttons.BeginFrame();
    // Ended touches are reported for one frame, then leave the list.
    std::erase_if(state.touches, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : state.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = glm::vec2(0.0f);
    }
}

void Input::SetKey(const std::string& name, bool down) { TheState().keys.Set(name, down); }
void Input::SetMouseButton(int button, bool down) {
    TheState().mouse.Set(MouseName(button), down);
}
void Input::SetMousePosition(glm::vec2 position) { TheState().mousePosition = position; }

void Input::SetTouches(const std::vector<glm::vec2>& points) {
    State& state = TheState();
    std::vector<Touch> next;
    for (size_t i = 0; i < points.size(); ++i) {
        Touch touch;
        touch.fingerId = static_cast<int>(i);
        touch.position = points[i];
        const auto previous =
            std::find_if(state.touches.begin(), state.touches.end(), [&](const Touch& t) {
                return t.fingerId == touch.fingerId && t.phase != TouchPhase::Ended;
            });
        if (previous == state.touches.end()) {
            touch.phase = TouchPhase::Began;
        } else {
            touch.deltaPosition = touch.position - previous->position;
            touch.phase = touch.deltaPosition == glm::vec2(0.0f) ? TouchPhase::Stationary
                                                                  : TouchPhase::Moved;
        }
        next.push_back(touch);
    }
    for (const Touch& old : state.touches) {
        if (old.fingerId >= static_cast<int>(points.size()) && old.phase != TouchPhase::Ended) {
            Touch ended = old;
            ended.phase = TouchPhase::Ended;
            next.push_back(ended);
        }
    }
    state.touches = std::move(next);
    if (state.simulateMouse && !points.empty()) {
        state.mousePosition = points.front();
        state.mouse.Set(MouseName(0), true);
    }
}

void Input::ClearTouches() {
    State& state = TheState();
    for (Touch& touch : state.touches) {
        touch.phase = TouchPhase::Ended;
        touch.deltaPosition = glm::vec2(0.0f);
    }
    if (state.simulateMouse) {
        state.mouse.Set(MouseName(0), false);
    }
}

void Input::SetButton(const std::string& name, bool down) { TheState().buttons.Set(name, down); }
void Input::SetAxis(const std::string& name, float value) { TheState().axes[name] = value; }
void Input::SetJoystickNames(std::vector<std::string> names) {
    TheState().joysticks = std::move(names);
}
void Input::Reset() { TheState() = State{}; }

}  // namespace engine
