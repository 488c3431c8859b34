#include "engine/storage/PlayerPrefs.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/LogCapture.h"
#include "tests/storage/StorageFolderTest.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::PlayerPrefs;

class PlayerPrefsTest : public engine::test::StorageFolderTest {
protected:
    void SetUp() override {
        StorageFolderTest::SetUp();
        file = folder / "prefs.json";
    }
    void TearDown() override {
        PlayerPrefs::SetFile({});
        StorageFolderTest::TearDown();
    }

    fs::path file;
};

TEST_F(PlayerPrefsTest, ValuesSurviveSaveAndReload) {
    PlayerPrefs::SetFile(file);
    EXPECT_EQ(PlayerPrefs::File(), file);
    EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_INSTRUMENT"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_INSTRUMENT", 3), 3);
    PlayerPrefs::SetInt("CURRENT_INSTRUMENT", 2);
    PlayerPrefs::SetInt("CURRENT_NAMING_PROPERTY", -7);
    PlayerPrefs::SetString("language", "Deutsch \xc3\xa4");
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::DeleteKey("gone");
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::SetFile({});
    EXPECT_FALSE(PlayerPrefs::HasKey("CURRENT_INSTRUMENT"));
    PlayerPrefs::SetFile(file);
    EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_INSTRUMENT"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_NAMING_PROPERTY"), -7);
    EXPECT_EQ(PlayerPrefs::GetString("language"), "Deutsch \xc3\xa4");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    // Nothing but the store is left in the folder: the temp file was renamed over it.
    EXPECT_EQ(FilesInFolder(), std::vector<fs::path>{file});

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("CURRENT_INSTRUMENT"));
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(nlohmann::json::parse(Read(file)), nlohmann::json::object());
}

TEST_F(PlayerPrefsTest, UnreadableStoreIsSetAsideWithItsBytes) {
    const std::string damagedBytes[] = {"{\"CURRENT_INSTRUMENT\": 2", "[1, 2]", "", "\"text\"",
                                        std::string("\0\xff{", 3)};
    for (const std::string& bytes : damagedBytes) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        Write(file, bytes);
        engine::LogCapture log;
        PlayerPrefs::SetFile(file);

        EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_INSTRUMENT", 5), 5);
        const auto files = FilesInFolder();
        ASSERT_EQ(files.size(), 1u);
        const fs::path damaged = files[0];
        EXPECT_EQ(damaged.filename().string().rfind("prefs.json.damaged-", 0), 0u) << damaged;
        EXPECT_EQ(Read(damaged), bytes);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.CountContaining(LogLevel::Warning, '\'' + file.string() + '\''), 1);
        EXPECT_EQ(log.CountContaining(LogLevel::Warning, '\'' + damaged.string() + '\''), 1);

        PlayerPrefs::SetInt("CURRENT_INSTRUMENT", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_EQ(Read(damaged), bytes);
        PlayerPrefs::SetFile(file);
        EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_INSTRUMENT"), 1);
    }
}

TEST_F(PlayerPrefsTest, SecondDamagedStoreDoesNotReplaceTheFirst) {
    Write(file, "first");
    engine::LogCapture log;
    PlayerPrefs::SetFile(file);
    Write(file, "second");
    PlayerPrefs::SetFile(file);
    std::vector<std::string> kept;
    for (const auto& path : FilesInFolder()) {
        kept.push_back(Read(path));
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first", "second"}));
}

TEST_F(PlayerPrefsTest, ValueOfTheWrongTypeReadsAsDefault) {
    Write(file, R"({"text": "7", "number": 7, "float": 1.5, "flag": true, "big": 4294967296,
                    "small": -4294967296, "list": [1], "none": null})");
    PlayerPrefs::SetFile(file);
    EXPECT_EQ(PlayerPrefs::GetInt("number", 9), 7);
    for (const char* key : {"text", "float", "flag", "big", "small", "none"}) {
        EXPECT_EQ(PlayerPrefs::GetInt(key, 9), 9) << key;
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
    }
    EXPECT_EQ(PlayerPrefs::GetString("text", "d"), "7");
    EXPECT_EQ(PlayerPrefs::GetString("number", "d"), "d");

    // Keys the app does not understand are kept as they were.
    PlayerPrefs::SetInt("number", 8);
    ASSERT_TRUE(PlayerPrefs::Save());
    const auto saved = nlohmann::json::parse(Read(file));
    EXPECT_EQ(saved["float"], 1.5);
    EXPECT_EQ(saved["number"], 8);
}

TEST_F(PlayerPrefsTest, ARefusedValueIsToldOnceAndReplacedByTheDefaultTheAppUses) {
    Write(file, R"({"good": 2, "text": "abc", "float": 1.5, "flag": true, "big": 4294967296,
                    "none": null, "refused": 7, "unread": "kept"})");
    PlayerPrefs::SetFile(file);
    engine::LogCapture log;
    const auto small = [](int value) { return value >= 0 && value < 5; };
    EXPECT_EQ(PlayerPrefs::GetAcceptedInt("good", 1, small, "is too big"), 2);
    EXPECT_EQ(PlayerPrefs::GetAcceptedInt("absent", 1, small, "is too big"), 1);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("absent"));
    const std::pair<const char*, const char*> refused[] = {
        {"text", "\"abc\""}, {"float", "1.5"},      {"flag", "true"},
        {"none", "null"},    {"big", "4294967296"}, {"refused", "7"},
    };
    for (const auto& [key, shown] : refused) {
        EXPECT_EQ(PlayerPrefs::GetAcceptedInt(key, 1, small, "is too big"), 1) << key;
        EXPECT_EQ(PlayerPrefs::GetAcceptedInt(key, 1, small, "is too big"), 1) << key;
        EXPECT_EQ(log.Count(LogLevel::Warning,
                            std::string("stored ") + key + " " + shown + " is too big; using 1"),
                  1)
            << key;
    }
    EXPECT_EQ(log.Lines().size(), std::size(refused)) << "one line each, the first time";

    ASSERT_TRUE(PlayerPrefs::Save());
    const auto saved = nlohmann::json::parse(Read(file));
    for (const auto& [key, shown] : refused) {
        EXPECT_EQ(saved[key], 1) << key;
    }
    EXPECT_EQ(saved["good"], 2);
    EXPECT_EQ(saved["unread"], "kept") << "a key nobody read stays as it was";
    EXPECT_FALSE(saved.contains("absent"));
}

// A list nested `depth` deep, built without recursion.
std::string NestedList(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST_F(PlayerPrefsTest, ListsAndObjectsAreLeftOutWithOneWarningAndTheScalarsSurvive) {
    for (const std::size_t depth : {1u, 1000u, 100000u}) {
        SCOPED_TRACE(depth);
        const std::string deep = NestedList(depth);
        Write(file, R"({"CURRENT_INSTRUMENT": 2, "x": )" + deep + R"(, "name": "a", "y": {"z": )" +
                        deep + "}}");
        engine::LogCapture log;
        PlayerPrefs::SetFile(file);
        EXPECT_EQ(log.CountContaining(LogLevel::Warning, "left out 2 value(s)"), 1);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_INSTRUMENT"), 2);
        EXPECT_FALSE(PlayerPrefs::HasKey("x"));
        EXPECT_FALSE(PlayerPrefs::HasKey("y"));

        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_EQ(Read(file), "{\"CURRENT_INSTRUMENT\":2,\"name\":\"a\"}\n");
        log.Clear();
        PlayerPrefs::SetFile(file);
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(PlayerPrefs::GetString("name"), "a");
    }
}

TEST_F(PlayerPrefsTest, SaveCreatesMissingFolders) {
    const fs::path nested = folder / "config" / "fingerhole" / "prefs.json";
    PlayerPrefs::SetFile(nested);
    PlayerPrefs::SetInt("CURRENT_NAMING_PROPERTY", 4);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(nlohmann::json::parse(Read(nested))["CURRENT_NAMING_PROPERTY"], 4);
}

TEST_F(PlayerPrefsTest, FailedSaveReportsAndKeepsTheOldStore) {
    // A plain file where the folder should be.
    Write(folder / "blocker", "x");
    PlayerPrefs::SetFile(folder / "blocker" / "prefs.json");
    PlayerPrefs::SetInt("a", 1);
    engine::LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "preferences not saved"), 1);

    // A folder where the store should be is neither moved nor replaced.
    fs::create_directories(folder / "store.json" / "inner");
    log.Clear();
    PlayerPrefs::SetFile(folder / "store.json");
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "is not a file"), 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::exists(folder / "store.json" / "inner"));
    EXPECT_EQ(FilesInFolder().size(), 2u)
        << "no temp file is left beside the blocker and the folder";
}

TEST_F(PlayerPrefsTest, MemoryOnlyStoreWritesNothing) {
    PlayerPrefs::SetFile({});
    PlayerPrefs::SetInt("a", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_TRUE(PlayerPrefs::File().empty());
    EXPECT_TRUE(FilesInFolder().empty());
}

#if defined(__linux__)
TEST_F(PlayerPrefsTest, DefaultFileFollowsXdgConfigHome) {
    const auto saveVariable = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto restoreVariable = [](const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    };
    const auto savedXdg = saveVariable("XDG_CONFIG_HOME");
    const auto savedHome = saveVariable("HOME");

    setenv("XDG_CONFIG_HOME", "/tmp/xdg-config", 1);
    EXPECT_EQ(PlayerPrefs::DefaultFile(), fs::path("/tmp/xdg-config/fingerhole/prefs.json"));
    setenv("XDG_CONFIG_HOME", "relative", 1);
    setenv("HOME", folder.c_str(), 1);
    EXPECT_EQ(PlayerPrefs::DefaultFile(), folder / ".config" / "fingerhole" / "prefs.json");
    EXPECT_TRUE(FilesInFolder().empty());

    restoreVariable("XDG_CONFIG_HOME", savedXdg);
    restoreVariable("HOME", savedHome);
}
#endif

}  // namespace
