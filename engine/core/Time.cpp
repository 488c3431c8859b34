#include "engine/core/Time.h"

namespace engine {

namespace {
struct Clock {
    double delta = 0.0;
    double unscaledDelta = 0.0;
    double time = 0.0;
    double unscaledTime = 0.0;
    long frame = 0;
    float scale = 1.0f;
};
Clock& TheClock() {
    static Clock clock;
    return clock;
}
}  // namespace

float Time::DeltaTime() { return static_cast<float>(TheClock().delta); }
float Time::UnscaledDeltaTime() { return static_cast<float>(TheClock().unscaledDelta); }
float Time::TimeSinceStart() { return static_cast<float>(TheClock().time); }
double Time::TimeSinceStartPrecise() { return TheClock().time; }
double Time::UnscaledTimeSinceStart() { return TheClock().unscaledTime; }
long Time::FrameCount() { return TheClock().frame; }
float Time::TimeScale() { return TheClock().scale; }
void Time::SetTimeScale(float scale) { TheClock().scale = scale < 0.0f ? 0.0f : scale; }

void Time::Advance(double unscaledSeconds) {
    Clock& clock = TheClock();
    clock.unscaledDelta = unscaledSeconds;
    clock.delta = unscaledSeconds * clock.scale;
    clock.unscaledTime += unscaledSeconds;
    clock.time += clock.delta;
    ++clock.frame;
}

void Time::Reset() { TheClock() = Clock{}; }

}  // namespace engine
