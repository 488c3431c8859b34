#pragma once

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"

/// An empty engine for every test (no scenes, time 0, no input), with the log captured. Frames
/// are run by hand, the way the main loop runs them.
class FrameFixture : public ::testing::Test {
protected:
    static constexpr double STEP = 1.0 / 60.0;

    void SetUp() override;
    void TearDown() override;

    /// One frame of `seconds` (unscaled) time: input edges cleared, clock advanced, scene work.
    static void Frame(double seconds = STEP);
    static void Frames(int count, double seconds = STEP);

    engine::LogCapture log;
};
