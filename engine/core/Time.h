#pragma once

namespace engine {

/// The frame clock. Sampled once at the start of each frame; everything in a frame reads the
/// same values. Game time is scaled by TimeScale(); unscaled time is the backend's clock.
class Time {
public:
    /// Seconds of game time the last frame took (scaled).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    /// Game time since start-up, in seconds.
    static float TimeSinceStart();
    static double TimeSinceStartPrecise();
    static double UnscaledTimeSinceStart();
    static long FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);

    /// Called by the engine at the start of every frame with the backend's frame length.
    static void Advance(double unscaledSeconds);
    /// Back to time 0, frame 0 (tests and start-up).
    static void Reset();
};

}  // namespace engine
