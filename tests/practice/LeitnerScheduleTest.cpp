#include "practice/LeitnerSchedule.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace practice::test {
namespace {

constexpr std::int64_t NOW = 1'000'000;

TEST(LeitnerScheduleTest, RightAnswersClimbOneBoxAtATimeAndAMissFallsBackToTheFirst) {
    LeitnerSchedule schedule;
    const std::string note = LeitnerSchedule::Key("soprano", "C5");
    EXPECT_EQ(schedule.CardOf(note).box, 1);
    EXPECT_LE(schedule.CardOf(note).due, NOW) << "a note never asked is due";

    std::int64_t lastInterval = 0;
    for (int box = 2; box <= LeitnerSchedule::TOP_BOX; ++box) {
        schedule.Record(note, true, NOW);
        EXPECT_EQ(schedule.CardOf(note).box, box);
        const std::int64_t interval = schedule.CardOf(note).due - NOW;
        EXPECT_GT(interval, lastInterval) << "each box waits longer than the last";
        lastInterval = interval;
    }
    schedule.Record(note, true, NOW);
    EXPECT_EQ(schedule.CardOf(note).box, LeitnerSchedule::TOP_BOX) << "the top box holds";

    schedule.Record(note, false, NOW);
    EXPECT_EQ(schedule.CardOf(note).box, 1);
    EXPECT_EQ(schedule.CardOf(note).due, NOW + LeitnerSchedule::Interval(1));
}

TEST(LeitnerScheduleTest, DueNotesComeFirstLowestBoxFirstAndNeverTheSameNoteTwiceInARow) {
    LeitnerSchedule schedule;
    const std::vector<std::string> keys{"a", "b", "c", "d"};
    schedule.Record("a", true, NOW);            // box 2, due a day later
    schedule.Record("b", true, NOW - 400000);   // box 2, long due
    schedule.Record("c", false, NOW - 400000);  // box 1, long due
    // "d" was never asked: box 1, due.

    EXPECT_EQ(schedule.DueCount(keys, NOW), 3);
    EXPECT_EQ(schedule.Next(keys, NOW, ""), "d") << "box 1, and new notes have waited longest";
    EXPECT_EQ(schedule.Next(keys, NOW, "d"), "c") << "then the missed note";
    EXPECT_EQ(schedule.Next({"b", "c"}, NOW, "c"), "b") << "then a higher box";
    EXPECT_EQ(schedule.Next({"b", "a"}, NOW, ""), "b") << "due before not yet due";
    EXPECT_EQ(schedule.Next({"a"}, NOW, ""), "a") << "nothing due: the soonest";
    EXPECT_EQ(schedule.Next({"a"}, NOW, "a"), "a") << "a single note may repeat";
    EXPECT_FALSE(schedule.Next({}, NOW, "").has_value());
}

TEST(LeitnerScheduleTest, StoredCardsRoundTripAndOddEntriesAreLeftOut) {
    LeitnerSchedule schedule;
    schedule.Record("alto/F4", true, NOW);
    schedule.Record("alto/G4", false, NOW);
    int dropped = -1;
    auto reloaded = LeitnerSchedule::FromJson(schedule.ToJson(), dropped);
    ASSERT_TRUE(reloaded.has_value());
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(reloaded->ToJson(), schedule.ToJson());

    const nlohmann::json odd = {{"ok", {{"box", 3}, {"due", 5}}},
                                {"box0", {{"box", 0}, {"due", 5}}},
                                {"box9", {{"box", 9}, {"due", 5}}},
                                {"text", "x"},
                                {"nested", {{"box", {{"deep", 1}}}, {"due", 5}}},
                                {"extra", {{"box", 2}, {"due", 5}, {"x", 1}}}};
    reloaded = LeitnerSchedule::FromJson(odd, dropped);
    ASSERT_TRUE(reloaded.has_value());
    EXPECT_EQ(reloaded->Size(), 1);
    EXPECT_EQ(reloaded->CardOf("ok").box, 3);
    EXPECT_EQ(dropped, 5);
    EXPECT_FALSE(LeitnerSchedule::FromJson(nlohmann::json::array(), dropped).has_value());
}

}  // namespace
}  // namespace practice::test
