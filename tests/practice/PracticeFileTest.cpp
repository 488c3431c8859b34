#include "practice/PracticeFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/LogCapture.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/utility/TempFolder.h"

namespace practice::test {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

class PracticeFileTest : public ::testing::Test {
protected:
    void Write(const std::string& text) const { std::ofstream(file) << text; }
    int FilesStartingWith(const std::string& prefix) const {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            count += entry.path().filename().string().rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return count;
    }

    TempFolder temp;
    fs::path folder = temp.Path();
    fs::path file = folder / PracticeFile::FILE_NAME;
};

TEST_F(PracticeFileTest, LivesBesideThePreferencesAndSurvivesARestart) {
    engine::PlayerPrefs::SetFile(folder / "prefs.json");
    EXPECT_EQ(PracticeFile::BesidePreferences(), file);
    engine::PlayerPrefs::SetFile({});
    EXPECT_EQ(PracticeFile::BesidePreferences(), fs::path());

    LeitnerSchedule schedule;
    schedule.Record("tenor/C4", true, 100);
    ASSERT_TRUE(PracticeFile(file).Save(schedule));
    EXPECT_EQ(PracticeFile(file).Load().ToJson(), schedule.ToJson());
}

TEST_F(PracticeFileTest, ADamagedFileIsSetAsideWithAWarningAndAnEmptyScheduleIsUsed) {
    for (const std::string damaged : {"{not json", "[1, 2]", "", "\"text\""}) {
        SCOPED_TRACE(damaged);
        fs::remove_all(folder);
        fs::create_directories(folder);
        Write(damaged);
        engine::LogCapture log;
        PracticeFile practice(file);
        EXPECT_EQ(practice.Load().Size(), 0);
        EXPECT_EQ(log.CountContaining(LogLevel::Warning, "set aside as"), 1);
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(FilesStartingWith("practice.json.damaged-"), 1);
        EXPECT_TRUE(practice.Save(LeitnerSchedule{})) << "a fresh file can be written again";
    }
}

TEST_F(PracticeFileTest, OddEntriesAreLeftOutWithOneWarningAndAFolderIsNeverReplaced) {
    Write(R"({"a/C": {"box": 2, "due": 9}, "b/D": [1], "c/E": {"box": 7, "due": 1}})");
    {
        engine::LogCapture log;
        const LeitnerSchedule loaded = PracticeFile(file).Load();
        EXPECT_EQ(loaded.Size(), 1);
        EXPECT_EQ(log.CountContaining(LogLevel::Warning, "left out 2 entr"), 1);
    }
    fs::remove(file);
    fs::create_directory(file);
    engine::LogCapture log;
    PracticeFile blocked(file);
    EXPECT_EQ(blocked.Load().Size(), 0);
    EXPECT_FALSE(blocked.Save(LeitnerSchedule{}));
    EXPECT_TRUE(fs::is_directory(file));
}

}  // namespace
}  // namespace practice::test
