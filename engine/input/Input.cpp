#include "engine/input/Input.h"

#include <algorithm>
#include <optional>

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

/// A finger as the platform knows it, with where it was when the frame began.
struct Finger {
    long long platformId = 0;
    /// Stands for the held left mouse button on a platform without a touch screen.
    bool fromMouse = false;
    Touch touch;
    glm::vec2 frameStart{0.0f};

    bool Down() const {
        return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
    }
};

struct State {
    Edges keys, mouse, buttons;
    glm::vec2 mousePosition{0.0f};
    std::vector<Finger> fingers;
    /// The public view of `fingers`, kept in step with it.
    std::vector<Touch> touches;
    /// The finger driving the simulated mouse, if any.
    std::optional<long long> mouseFinger;
    bool simulateMouse = true;
    bool mouseActsAsTouch = false;
    glm::vec2 scroll{0.0f};
    std::map<std::string, float> axes;
    std::vector<std::string> joysticks;
};
State& TheState() {
    static State state;
    return state;
}
std::string MouseName(int button) {
    return std::to_string(button);
}

void PublishTouches(State& state) {
    state.touches.clear();
    for (const Finger& finger : state.fingers) {
        state.touches.push_back(finger.touch);
    }
}

/// The smallest id no finger in the list holds, so ids stay small and are reused.
int FreeFingerId(const State& state) {
    for (int id = 0;; ++id) {
        const bool taken = std::any_of(state.fingers.begin(), state.fingers.end(),
                                       [id](const Finger& f) { return f.touch.fingerId == id; });
        if (!taken) {
            return id;
        }
    }
}

void MoveFinger(State& state, Finger& finger, glm::vec2 position, bool down) {
    finger.touch.position = position;
    finger.touch.deltaPosition = position - finger.frameStart;
    if (!down) {
        finger.touch.phase = TouchPhase::Ended;
    } else if (finger.touch.phase != TouchPhase::Began) {
        finger.touch.phase = finger.touch.deltaPosition == glm::vec2(0.0f) ? TouchPhase::Stationary
                                                                           : TouchPhase::Moved;
    }
    if (!finger.fromMouse && state.mouseFinger == finger.platformId) {
        if (state.simulateMouse) {
            state.mousePosition = position;
            state.mouse.Set(MouseName(0), down);
        }
        if (!down) {
            state.mouseFinger.reset();
        }
    }
}

Finger* FindFinger(State& state, long long platformId, bool fromMouse) {
    const auto found =
        std::find_if(state.fingers.begin(), state.fingers.end(), [&](const Finger& f) {
            return f.fromMouse == fromMouse && (fromMouse || f.platformId == platformId) &&
                   f.Down();
        });
    return found == state.fingers.end() ? nullptr : &*found;
}

Finger& AddFinger(State& state, long long platformId, bool fromMouse, glm::vec2 position) {
    Finger finger;
    finger.platformId = platformId;
    finger.fromMouse = fromMouse;
    finger.touch.fingerId = FreeFingerId(state);
    finger.touch.position = position;
    finger.touch.phase = TouchPhase::Began;
    finger.frameStart = position;
    state.fingers.push_back(finger);
    return state.fingers.back();
}

/// The mouse's finger follows the left button and the pointer; it is already the mouse, so it
/// never feeds the simulated mouse back.
void FollowMouse(State& state) {
    if (!state.mouseActsAsTouch) {
        return;
    }
    const bool held = state.mouse.held.contains(MouseName(0));
    if (Finger* finger = FindFinger(state, 0, true)) {
        MoveFinger(state, *finger, state.mousePosition, held);
    } else if (held) {
        AddFinger(state, 0, true, state.mousePosition);
    }
    PublishTouches(state);
}

void PutFingerDown(State& state, long long platformId, glm::vec2 position) {
    const bool alone = std::none_of(state.fingers.begin(), state.fingers.end(),
                                    [](const Finger& f) { return f.Down(); });
    AddFinger(state, platformId, false, position);
    if (alone) {
        state.mouseFinger = platformId;
        if (state.simulateMouse) {
            state.mousePosition = position;
            state.mouse.Set(MouseName(0), true);
        }
    }
}
}  // namespace

bool Input::GetKey(const std::string& name) {
    return TheState().keys.held.contains(name);
}
bool Input::GetKeyDown(const std::string& name) {
    return TheState().keys.down.contains(name);
}
bool Input::GetKeyUp(const std::string& name) {
    return TheState().keys.up.contains(name);
}
void Input::UseKey(const std::string& name) {
    TheState().keys.down.erase(name);
    TheState().keys.up.erase(name);
}
void Input::UseKeysBut(std::initializer_list<std::string_view> kept) {
    const auto used = [kept](const std::string& key) {
        return std::find(kept.begin(), kept.end(), key) == kept.end();
    };
    std::erase_if(TheState().keys.down, used);
    std::erase_if(TheState().keys.up, used);
}

bool Input::GetMouseButton(int b) {
    return TheState().mouse.held.contains(MouseName(b));
}
bool Input::GetMouseButtonDown(int b) {
    return TheState().mouse.down.contains(MouseName(b));
}
bool Input::GetMouseButtonUp(int b) {
    return TheState().mouse.up.contains(MouseName(b));
}
glm::vec2 Input::MousePosition() {
    return TheState().mousePosition;
}

int Input::TouchCount() {
    return static_cast<int>(TheState().touches.size());
}
const Touch& Input::GetTouch(int index) {
    return TheState().touches.at(static_cast<size_t>(index));
}
const std::vector<Touch>& Input::Touches() {
    return TheState().touches;
}
bool Input::SimulateMouseWithTouches() {
    return TheState().simulateMouse;
}
void Input::SetSimulateMouseWithTouches(bool value) {
    TheState().simulateMouse = value;
}

bool Input::GetButton(const std::string& name) {
    return TheState().buttons.held.contains(name);
}
bool Input::GetButtonDown(const std::string& n) {
    return TheState().buttons.down.contains(n);
}
bool Input::GetButtonUp(const std::string& name) {
    return TheState().buttons.up.contains(name);
}

float Input::GetAxis(const std::string& name) {
    const auto found = TheState().axes.find(name);
    return found == TheState().axes.end() ? 0.0f : found->second;
}

std::vector<std::string> Input::GetJoystickNames() {
    return TheState().joysticks;
}

void Input::BeginFrame() {
    State& state = TheState();
    state.keys.BeginFrame();
    state.mouse.BeginFrame();
    state.buttons.BeginFrame();
    state.scroll = glm::vec2(0.0f);
    std::erase_if(state.fingers, [](const Finger& finger) { return !finger.Down(); });
    for (Finger& finger : state.fingers) {
        finger.touch.phase = TouchPhase::Stationary;
        finger.touch.deltaPosition = glm::vec2(0.0f);
        finger.frameStart = finger.touch.position;
    }
    PublishTouches(state);
}

void Input::SetKey(const std::string& name, bool down) {
    TheState().keys.Set(name, down);
}
void Input::SetMouseButton(int button, bool down) {
    State& state = TheState();
    state.mouse.Set(MouseName(button), down);
    FollowMouse(state);
}
void Input::SetMousePosition(glm::vec2 position) {
    State& state = TheState();
    state.mousePosition = position;
    FollowMouse(state);
}
void Input::AddMouseScroll(glm::vec2 delta) {
    TheState().scroll += delta;
}
glm::vec2 Input::MouseScrollDelta() {
    return TheState().scroll;
}
bool Input::MouseActsAsTouch() {
    return TheState().mouseActsAsTouch;
}
void Input::SetMouseActsAsTouch(bool value) {
    State& state = TheState();
    if (!value) {
        for (Finger& finger : state.fingers) {
            if (finger.fromMouse && finger.Down()) {
                MoveFinger(state, finger, finger.touch.position, false);
            }
        }
        PublishTouches(state);
    }
    state.mouseActsAsTouch = value;
    FollowMouse(state);
}

void Input::SetFinger(long long platformId, glm::vec2 position, bool down) {
    State& state = TheState();
    if (Finger* found = FindFinger(state, platformId, false)) {
        MoveFinger(state, *found, position, down);
    } else if (down) {
        PutFingerDown(state, platformId, position);
    }
    PublishTouches(state);
}

void Input::SetTouches(const std::vector<glm::vec2>& points) {
    State& state = TheState();
    const auto count = static_cast<long long>(points.size());
    for (Finger& finger : state.fingers) {
        if (finger.Down() && !finger.fromMouse &&
            (finger.platformId < 0 || finger.platformId >= count)) {
            MoveFinger(state, finger, finger.touch.position, false);
        }
    }
    for (long long i = 0; i < count; ++i) {
        SetFinger(i, points[static_cast<std::size_t>(i)], true);
    }
    PublishTouches(state);
}

void Input::ClearTouches() {
    State& state = TheState();
    for (Finger& finger : state.fingers) {
        if (finger.Down() && !finger.fromMouse) {
            MoveFinger(state, finger, finger.touch.position, false);
        }
    }
    PublishTouches(state);
}

void Input::SetButton(const std::string& name, bool down) {
    TheState().buttons.Set(name, down);
}
void Input::SetAxis(const std::string& name, float value) {
    TheState().axes[name] = value;
}
void Input::SetJoystickNames(std::vector<std::string> names) {
    TheState().joysticks = std::move(names);
}
void Input::Reset() {
    TheState() = State{};
}

}  // namespace engine
