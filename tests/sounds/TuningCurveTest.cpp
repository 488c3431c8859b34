#include "tools/sounds/TuningCurve.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace sounds {
namespace {

TEST(TuningCurve, ReadsBetweenItsPointsOnAStraightLineAndKeepsUnmeasuredOnes) {
    TuningCurve curve(2 * TuningCurve::STEP_FRAMES, 100.0);
    ASSERT_EQ(curve.Points(), 4u);

    const std::vector<std::optional<double>> measured = {10.0, std::nullopt, -20.0};
    curve.Correct(measured);

    const int step = TuningCurve::STEP_FRAMES;
    EXPECT_DOUBLE_EQ(curve.CentsAt(0), 90.0);
    EXPECT_DOUBLE_EQ(curve.CentsAt(step / 2), 95.0);
    EXPECT_DOUBLE_EQ(curve.CentsAt(step), 100.0);
    EXPECT_DOUBLE_EQ(curve.CentsAt(step + step / 4), 105.0);
    EXPECT_DOUBLE_EQ(curve.CentsAt(2 * step), 120.0);
    // Past either end the curve holds its end values.
    EXPECT_DOUBLE_EQ(curve.CentsAt(-step), 90.0);
    EXPECT_DOUBLE_EQ(curve.CentsAt(2 * step + step / 2), 110.0);
    EXPECT_DOUBLE_EQ(curve.CentsAt(100 * step), 100.0);
}

}  // namespace
}  // namespace sounds
