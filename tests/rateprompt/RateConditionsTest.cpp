#include "packages/rateprompt/RateConditions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace rateprompt::test {
namespace {

constexpr std::int64_t HOUR = 3600;
constexpr std::int64_t INSTALLED = 1'700'000'000;

// Three starts, the last one an hour after installation, and three custom events.
RateBoxStatistics Returning() {
    RateBoxStatistics stats;
    stats.launchCount = 3;
    stats.firstLaunchTime = INSTALLED;
    stats.lastLaunchTime = INSTALLED + HOUR;
    stats.customEventCount = 3;
    return stats;
}

RateBoxConditions Strict() {
    RateBoxConditions conditions;
    conditions.minSessions = 3;
    conditions.minCustomEvents = 3;
    conditions.delayAfterInstallSeconds = 48 * HOUR;
    conditions.delayAfterLaunchSeconds = 60;
    conditions.postponeCooldownSeconds = 24 * HOUR;
    return conditions;
}

struct Case {
    std::string name;
    std::function<void(RateBoxConditions&, RateBoxStatistics&)> change;
    std::int64_t now;
    bool connected;
    RateBlock expected;
};

TEST(RateConditionsTest, FirstUnmetConditionDecides) {
    const std::int64_t later = INSTALLED + 72 * HOUR;
    const auto none = [](RateBoxConditions&, RateBoxStatistics&) {};
    const std::vector<Case> cases = {
        {"all met", none, later, false, RateBlock::None},
        {"exactly at every limit",
         [](RateBoxConditions& c, RateBoxStatistics& s) {
             s.lastLaunchTime = INSTALLED + 48 * HOUR - 60;
             s.postponedAt = INSTALLED + 24 * HOUR;
             c.delayAfterInstallSeconds = 48 * HOUR;
         },
         INSTALLED + 48 * HOUR, false, RateBlock::None},
        {"one start short", [](auto&, RateBoxStatistics& s) { s.launchCount = 2; }, later, false,
         RateBlock::TooFewSessions},
        {"one event short", [](auto&, RateBoxStatistics& s) { s.customEventCount = 2; }, later,
         false, RateBlock::TooFewCustomEvents},
        {"a second before two days", none, INSTALLED + 48 * HOUR - 1, false,
         RateBlock::TooSoonAfterInstall},
        {"this start too recent",
         [](auto&, RateBoxStatistics& s) { s.lastLaunchTime = later - 59; }, later, false,
         RateBlock::TooSoonAfterLaunch},
        {"postponed an hour ago", [](auto&, RateBoxStatistics& s) { s.postponedAt = later - HOUR; },
         later, false, RateBlock::Postponed},
        {"postponed a day ago",
         [](auto&, RateBoxStatistics& s) { s.postponedAt = later - 24 * HOUR; }, later, false,
         RateBlock::None},
        {"clock turned back before installation", none, INSTALLED - 10, false,
         RateBlock::TooSoonAfterInstall},
        {"offline when internet is required",
         [](RateBoxConditions& c, auto&) { c.requiresInternet = true; }, later, false,
         RateBlock::NoConnection},
        {"online when internet is required",
         [](RateBoxConditions& c, auto&) { c.requiresInternet = true; }, later, true,
         RateBlock::None},
        {"rated wins over everything",
         [](RateBoxConditions& c, RateBoxStatistics& s) {
             s = {};
             s.rated = true;
             s.rejected = true;
             c.requiresInternet = true;
         },
         0, false, RateBlock::Rated},
        {"rejected", [](auto&, RateBoxStatistics& s) { s.rejected = true; }, later, true,
         RateBlock::Rejected},
        {"no conditions on a first start",
         [](RateBoxConditions& c, RateBoxStatistics& s) {
             c = {};
             s = {};
             s.launchCount = 1;
         },
         INSTALLED, false, RateBlock::None},
    };
    for (const Case& test : cases) {
        RateBoxConditions conditions = Strict();
        RateBoxStatistics stats = Returning();
        test.change(conditions, stats);
        EXPECT_EQ(RateConditions::Check(conditions, stats, test.now,
                                        [&test]() { return test.connected; }),
                  test.expected)
            << test.name << ": "
            << RateConditions::Describe(RateConditions::Check(
                   conditions, stats, test.now, [&test]() { return test.connected; }));
    }
}

TEST(RateConditionsTest, ConnectionIsAskedOnlyWhenItAloneDecides) {
    RateBoxConditions conditions = Strict();
    conditions.requiresInternet = true;
    int asked = 0;
    const auto online = [&asked]() {
        ++asked;
        return true;
    };
    RateBoxStatistics stats = Returning();
    stats.launchCount = 1;
    EXPECT_EQ(RateConditions::Check(conditions, stats, INSTALLED + 72 * HOUR, online),
              RateBlock::TooFewSessions);
    EXPECT_EQ(asked, 0);
    // No check installed at all counts as offline.
    EXPECT_EQ(RateConditions::Check(conditions, Returning(), INSTALLED + 72 * HOUR, nullptr),
              RateBlock::NoConnection);
}

}  // namespace
}  // namespace rateprompt::test
