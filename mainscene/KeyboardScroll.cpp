#include "mainscene/KeyboardScroll.h"

#include <algorithm>
#include <cmath>

void KeyboardScroll::SetSlack(float value) {
    slack = std::max(0.0f, value);
    offset = Clamped(offset);
}

float KeyboardScroll::Clamped(float value) const {
    return std::clamp(value, -slack, slack);
}

void KeyboardScroll::Press(float along, double time) {
    held = true;
    dragging = false;
    flinging = false;
    gliding = false;
    pressAlong = along;
    pressOffset = offset;
    samples.assign(1, {time, along});
}

void KeyboardScroll::Move(float along, double time) {
    if (!held) {
        return;
    }
    if (!dragging && std::abs(along - pressAlong) >= DRAG_THRESHOLD) {
        // The keys start to follow from here, so they do not jump by the threshold.
        dragging = true;
        pressAlong = along;
        pressOffset = offset;
    }
    samples.emplace_back(time, along);
    while (samples.size() > 2 && time - samples[1].first >= FLING_WINDOW) {
        samples.pop_front();
    }
    if (dragging) {
        offset = Clamped(pressOffset + along - pressAlong);
    }
}

void KeyboardScroll::Release() {
    if (dragging && samples.size() >= 2) {
        const auto& [firstTime, firstAlong] = samples.front();
        const auto& [lastTime, lastAlong] = samples.back();
        const double span = lastTime - firstTime;
        velocity = span > 0.0 ? static_cast<float>((lastAlong - firstAlong) / span) : 0.0f;
        flinging = std::abs(velocity) >= MIN_FLING_SPEED;
    }
    held = false;
    dragging = false;
    samples.clear();
}

void KeyboardScroll::Reveal(float low, float high, bool snap) {
    // A range narrower than nothing (a key wider than the window) keeps to its middle.
    const float target = low > high ? (low + high) * 0.5f : Clamped(std::clamp(offset, low, high));
    flinging = false;
    if (snap) {
        offset = Clamped(target);
        gliding = false;
        return;
    }
    glideTarget = Clamped(target);
    gliding = glideTarget != offset;
}

void KeyboardScroll::Step(float seconds) {
    if (flinging) {
        const float free = offset + velocity * seconds;
        offset = Clamped(free);
        velocity *= std::pow(FLING_DECAY, seconds);
        // It ends at the row's end or once it has slowed down.
        flinging = offset == free && std::abs(velocity) >= MIN_FLING_SPEED;
    }
    if (gliding) {
        const float step = std::min(1.0f, seconds * GLIDE_RATE);
        offset += (glideTarget - offset) * step;
        if (std::abs(glideTarget - offset) < 0.5f) {
            offset = glideTarget;
            gliding = false;
        }
    }
}
