#include <gtest/gtest.h>

#include <string>

#include "app/FunctionsLibrary.h"

namespace {

struct CrossingCase {
    const char* name;
    glm::vec2 a1, a2, b1, b2;
    bool found;
    glm::vec2 point;
};

class CrossingTest : public ::testing::TestWithParam<CrossingCase> {};

TEST_P(CrossingTest, GivesThePointOfTheUnboundedLines) {
    const CrossingCase& given = GetParam();
    bool found = !given.found;
    const glm::vec2 point = FunctionsLibrary::GetIntersectionPointCoordinates(
        given.a1, given.a2, given.b1, given.b2, found);
    EXPECT_EQ(found, given.found);
    EXPECT_NEAR(point.x, given.point.x, 1e-5f);
    EXPECT_NEAR(point.y, given.point.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CrossingTest,
    ::testing::Values(
        CrossingCase{"Diagonals", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
        CrossingCase{"Parallel", {0, 0}, {1, 1}, {0, 1}, {1, 2}, false, {0, 0}},
        CrossingCase{"SameLine", {0, 0}, {1, 1}, {2, 2}, {3, 3}, false, {0, 0}},
        CrossingCase{"FirstIsAPoint", {1, 1}, {1, 1}, {0, 2}, {2, 0}, false, {0, 0}},
        CrossingCase{"BeyondTheSegments", {0, 0}, {1, 0}, {5, 1}, {5, 2}, true, {5, 0}},
        CrossingCase{"UprightAndLevel", {3, -1}, {3, 1}, {-1, 2}, {1, 2}, true, {3, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimerTextTest, WritesMinutesAndSeconds) {
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"},
        {59, "00:59"},
        {60, "01:00"},
        {61, "01:01"},
        {3600, "60:00"},
        {6000, "100:00"},
        {-61, "-01:01"},
        // 2^24 + 1 is not a single-precision number: it counts as 2^24.
        {16777217, "279620:16"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(FunctionsLibrary::SecondsToTimerString(seconds), text) << seconds;
    }
}

}  // namespace
