#pragma once

#include <deque>
#include <utility>

/// Where the row of piano keys stands inside the piano's window, as one offset along the
/// keyboard in the keys' own units (0: the row centred). The finger drags it, a quick release
/// flings it on for a moment, and a request brings a key into view with a short glide. It is
/// always clamped to the row's ends. Plain arithmetic: the keyboard feeds it pointer positions
/// along the keyboard and game time.
class KeyboardScroll {
public:
    /// Distance along the keyboard a held pointer must travel before it drags the keys.
    static constexpr float DRAG_THRESHOLD = 24.0f;
    /// A fling's speed falls by this factor every second.
    static constexpr float FLING_DECAY = 0.02f;
    /// Below this speed (units per second) a fling stops, and a release does not fling.
    static constexpr float MIN_FLING_SPEED = 200.0f;
    /// The speed of a release is measured over this last part of the drag (seconds).
    static constexpr float FLING_WINDOW = 0.1f;
    /// Share of the remaining way a glide covers per second.
    static constexpr float GLIDE_RATE = 10.0f;

    float Offset() const { return offset; }
    /// The offset may range over [−slack, slack]; the offset is clamped at once.
    void SetSlack(float slack);

    /// The pointer went down at `along`, at game time `time`. Stops a fling or a glide.
    void Press(float along, double time);
    /// The held pointer is at `along`: once past the threshold the keys follow it.
    void Move(float along, double time);
    /// The pointer went up: a drag that was still moving flings on.
    void Release();
    bool Held() const { return held; }
    bool Dragging() const { return dragging; }
    bool Moving() const { return flinging || gliding; }

    /// Brings the offset into [low, high] (clamped to the slack), moving it as little as
    /// possible: at once with `snap`, otherwise in a glide.
    void Reveal(float low, float high, bool snap);

    /// Advances a fling or a glide by `seconds`.
    void Step(float seconds);

private:
    float Clamped(float value) const;

    float offset = 0.0f;
    float slack = 0.0f;
    bool held = false;
    bool dragging = false;
    float pressAlong = 0.0f;
    float pressOffset = 0.0f;
    /// Recent pointer positions (time, along) while dragging, for the release speed.
    std::deque<std::pair<double, float>> samples;
    bool flinging = false;
    float velocity = 0.0f;
    bool gliding = false;
    float glideTarget = 0.0f;
};
