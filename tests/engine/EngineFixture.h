#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/LogCapture.h"

namespace engine::test {

/// Gives every test an empty engine: no scenes, no templates, time 0, no input, no quit
/// request; log lines are captured. Frames are run by hand, the way the main loop runs them.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr double STEP = 1.0 / 60.0;

    void SetUp() override;
    void TearDown() override;

    /// One frame of `seconds` game time, the way the main loop runs it without a backend: input
    /// edges cleared, clock advanced, then Engine::Step (pointer events, scene work).
    static void Frame(double seconds = STEP);
    /// The same, with `input` fed after the edges are cleared, where the backend's events come.
    static void Frame(const std::function<void()>& input, double seconds = STEP);
    static void Frames(int count, double seconds = STEP);
    /// Polls `condition` for up to two seconds of real time (for what a loader thread does).
    static bool Eventually(const std::function<bool()>& condition);

    LogCapture log;
};

}  // namespace engine::test
