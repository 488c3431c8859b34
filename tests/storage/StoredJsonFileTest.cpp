#include "engine/storage/StoredJsonFile.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "tests/storage/StorageFolderTest.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::StoredJsonFile;

constexpr StoredJsonFile::Wording WORDING = {.subject = "box record",
                                             .verb = "are",
                                             .fallback = "an empty box is used",
                                             .notAFile = "NOT-A-FILE",
                                             .stuck = "STUCK",
                                             .savedSubject = "box"};

using StoredJsonFileTest = engine::test::StorageFolderTest;

TEST_F(StoredJsonFileTest, EveryLineIsTheStoresOwnSentence) {
    const fs::path path = folder / "box.json";
    StoredJsonFile file(path, WORDING);
    const std::string quoted = '\'' + path.string() + '\'';
    engine::LogCapture log;

    fs::create_directory(path);
    EXPECT_FALSE(file.Load());
    EXPECT_EQ(log.Count(LogLevel::Warning, "box record " + quoted + " is not a file; NOT-A-FILE"),
              1);
    EXPECT_FALSE(file.Save(nlohmann::json::object()));
    EXPECT_EQ(
        log.Count(LogLevel::Error, "box not saved to " + quoted +
                                       ": the path holds something that must not be overwritten"),
        1);
    fs::remove(path);

    for (const char* reason : {"not JSON", "no lid"}) {
        SCOPED_TRACE(reason);
        log.Clear();
        if (reason == std::string("not JSON")) {
            Write(path, "{oops");
            EXPECT_FALSE(file.Load());
        } else {
            Write(path, "[1]");
            EXPECT_EQ(file.Load(), nlohmann::json::array({1}));
            EXPECT_TRUE(log.Lines().empty());
            file.SetAside(reason);
        }
        const std::vector<fs::path> files = FilesInFolder();
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(log.Lines(),
                  std::vector<std::string>{"warning: box record " + quoted + " are unreadable (" +
                                           reason + "); set aside as '" + files[0].string() +
                                           "', an empty box is used"});
        fs::remove(files[0]);
    }
}

TEST_F(StoredJsonFileTest, AFileThatCannotBeSetAsideIsNeverWrittenOver) {
    // Too long a name to take the set-aside suffix.
    const fs::path path = folder / (std::string(240, 'b') + ".json");
    Write(path, "{oops");
    StoredJsonFile file(path, WORDING);
    engine::LogCapture log;
    EXPECT_FALSE(file.Load());
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0];
    EXPECT_EQ(line.rfind("warning: box record '" + path.string() +
                             "' are unreadable (not JSON) and could not be set aside as '" +
                             path.string() + ".damaged-",
                         0),
              0u)
        << line;
    EXPECT_TRUE(line.ends_with("); STUCK")) << line;

    EXPECT_FALSE(file.Save(nlohmann::json::object()));
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "must not be overwritten"), 1);
    EXPECT_EQ(Read(path), "{oops");

    // Once the file reads, the path is open to saves again (this one fails on the long name).
    Write(path, "{}");
    EXPECT_EQ(file.Load(), nlohmann::json::object());
    log.Clear();
    EXPECT_FALSE(file.Save(nlohmann::json::object()));
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "cannot write"), 1);
}

TEST_F(StoredJsonFileTest, TextThatIsNotUtf8IsSavedWithReplacementCharacters) {
    const fs::path path = folder / "box.json";
    ASSERT_TRUE(StoredJsonFile(path, WORDING).Save(nlohmann::json{{"name", "a\xff"}}));
    EXPECT_EQ(Read(path), "{\"name\":\"a\xef\xbf\xbd\"}\n");
}

}  // namespace
