#include "packages/rateprompt/RateBoxStatisticsFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/storage/PlayerPrefs.h"
#include "tests/rateprompt/PromptFixture.h"

namespace rateprompt::test {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

RateBoxStatistics Launched(int count) {
    RateBoxStatistics stats;
    stats.launchCount = count;
    return stats;
}

class RateBoxStatisticsFileTest : public PromptFixture {
protected:
    std::vector<fs::path> Files() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder)) {
            files.push_back(entry.path().filename());
        }
        std::sort(files.begin(), files.end());
        return files;
    }
};

TEST_F(RateBoxStatisticsFileTest, LivesBesideThePreferencesStoreOrNowhere) {
    EXPECT_EQ(RateBoxStatisticsFile::BesidePreferences(), statsFile);
    engine::PlayerPrefs::SetFile({});
    EXPECT_EQ(RateBoxStatisticsFile::BesidePreferences(), fs::path());

    RateBoxStatisticsFile memoryOnly;
    EXPECT_TRUE(memoryOnly.Save(Launched(4)));
    EXPECT_EQ(memoryOnly.Load(), RateBoxStatistics{});
    EXPECT_TRUE(Files().empty());
}

TEST_F(RateBoxStatisticsFileTest, EveryFieldSurvivesSaveAndLoad) {
    RateBoxStatistics stats;
    stats.launchCount = 7;
    stats.firstLaunchTime = INSTALL_TIME;
    stats.lastLaunchTime = INSTALL_TIME + DAY;
    stats.postponedAt = INSTALL_TIME + 2 * DAY;
    stats.rated = true;
    stats.customEventCount = 12;
    RateBoxStatisticsFile file(statsFile);
    ASSERT_TRUE(file.Save(stats));
    EXPECT_EQ(RateBoxStatisticsFile(statsFile).Load(), stats);

    stats.postponedAt.reset();
    stats.rated = false;
    stats.rejected = true;
    ASSERT_TRUE(file.Save(stats));
    EXPECT_EQ(RateBoxStatisticsFile(statsFile).Load(), stats);
    EXPECT_FALSE(nlohmann::json::parse(ReadStats()).contains("postponedAt"));
    // The temp file was renamed over the record; nothing else was written.
    EXPECT_EQ(Files(), std::vector<fs::path>{"rate_prompt.json"});
}

TEST_F(RateBoxStatisticsFileTest, DamagedFileIsSetAsideWithAWarning) {
    const std::vector<std::string> damaged = {
        "",
        "{\"launchCount\": 3",
        "[1, 2]",
        "{\"launchCount\": \"three\"}",
        "{\"launchCount\": -1}",
        "{\"launchCount\": 1e3}",
        "{\"launchCount\": 99999999999}",
        "{\"rated\": 1}",
        "{\"postponedAt\": -5}",
        std::string(70 * 1024, ' '),
    };
    for (const std::string& bytes : damaged) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        log.Clear();
        WriteStats(bytes);

        RateBoxStatisticsFile file(statsFile);
        EXPECT_EQ(file.Load(), RateBoxStatistics{}) << bytes.substr(0, 40);
        EXPECT_EQ(log.CountContaining(LogLevel::Warning,
                                      "set aside as '" + statsFile.string() + ".damaged-"),
                  1)
            << bytes.substr(0, 40);
        const std::vector<fs::path> files = Files();
        ASSERT_EQ(files.size(), 1u);
        std::ifstream kept(folder / files[0], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), bytes);

        // Fresh statistics are written over nothing: the damaged record stays beside them.
        ASSERT_TRUE(file.Save(Launched(1)));
        EXPECT_EQ(Files().size(), 2u);
    }
}

TEST_F(RateBoxStatisticsFileTest, SomethingElseAtThePathIsNeverOverwritten) {
    fs::create_directories(statsFile);
    RateBoxStatisticsFile file(statsFile);
    EXPECT_EQ(file.Load(), RateBoxStatistics{});
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "is not a file"), 1);
    EXPECT_FALSE(file.Save(Launched(1)));
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "must not be overwritten"), 1);
    EXPECT_TRUE(fs::is_directory(statsFile));
}

TEST_F(RateBoxStatisticsFileTest, DeeplyNestedEntriesAreDroppedAndTheRecordSavedCompactly) {
    const std::size_t depth = 100000;
    WriteStats(R"({"launchCount": 3, "extra": )" + std::string(depth, '[') +
               std::string(depth, ']') + "}");
    RateBoxStatisticsFile file(statsFile);
    const RateBoxStatistics stats = file.Load();
    EXPECT_EQ(stats.launchCount, 3);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "left out 1 unknown entr(ies)"), 1);
    ASSERT_TRUE(file.Save(stats));
    EXPECT_EQ(ReadStats(), stats.ToJson().dump() + "\n");

    // Deep inside a field the record needs, the file is set aside whole.
    WriteStats(R"({"launchCount": )" + std::string(depth, '[') + std::string(depth, ']') + "}");
    log.Clear();
    EXPECT_EQ(RateBoxStatisticsFile(statsFile).Load(), RateBoxStatistics{});
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "set aside as"), 1);
}

TEST_F(RateBoxStatisticsFileTest, OldFieldsAbsentKeepTheirDefaults) {
    WriteStats(R"({"launchCount": 2, "unknown": [1]})");
    const RateBoxStatistics stats = RateBoxStatisticsFile(statsFile).Load();
    EXPECT_EQ(stats.launchCount, 2);
    EXPECT_FALSE(stats.postponedAt);
    EXPECT_FALSE(stats.Answered());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "left out 1 unknown entr(ies)"), 1);
}

}  // namespace
}  // namespace rateprompt::test
