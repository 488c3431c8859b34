#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "app/JsonWriter.h"
#include "tests/utility/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path TARGET = "Assets/Game/Resources/Json/naming_conventions.json";
const fs::path TEMP = "Assets/Game/Resources/Json/naming_conventions.json.tmp";

// How many entries the Json folder holds: the target alone once a write is over.
long EntriesBesideTarget() {
    return std::distance(fs::directory_iterator(TARGET.parent_path()), {});
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs each test in a fresh working directory holding the project's Json folder.
class JsonWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = fs::current_path();
        fs::current_path(folder.Path());
        fs::create_directories(TARGET.parent_path());
    }
    void TearDown() override { fs::current_path(previous); }

    TempFolder folder;
    fs::path previous;
};

const nlohmann::json CONVENTIONS = nlohmann::json::parse(
    R"({"namingConventions": [{"name": "Solf\u00e8ge", "items": [{"noteName": "C"}]}]})");

TEST_F(JsonWriterTest, WritesIndentedUtf8WithoutAByteOrderMarkAndNoTempBehind) {
    JsonWriter::Save(CONVENTIONS);
    const std::string text = Read(TARGET);
    EXPECT_EQ(text, CONVENTIONS.dump(2));
    EXPECT_EQ(text.rfind("{\n  \"namingConventions\": [", 0), 0u) << text;
    EXPECT_NE(text.find("Solf\xC3\xA8ge"), std::string::npos);
    EXPECT_EQ(EntriesBesideTarget(), 1);
}

TEST_F(JsonWriterTest, ReplacesTheFileAndTakesAnythingTheLibraryConverts) {
    JsonWriter::Save(CONVENTIONS);
    JsonWriter::Save(std::map<std::string, int>{{"b", 2}, {"a", 1}});
    EXPECT_EQ(nlohmann::json::parse(Read(TARGET)), (nlohmann::json{{"a", 1}, {"b", 2}}));
}

TEST_F(JsonWriterTest, AFailedWriteLeavesThePreviousFileWhole) {
    JsonWriter::Save(CONVENTIONS);
    const std::string before = Read(TARGET);

    EXPECT_ANY_THROW(JsonWriter::Save(nlohmann::json{{"bad", std::string("\xFF\xFE")}}));
    EXPECT_EQ(Read(TARGET), before) << "text that is not UTF-8 is refused before writing";
    EXPECT_EQ(EntriesBesideTarget(), 1);
}

TEST_F(JsonWriterTest, SomethingAtTheOldTemporaryPathIsLeftAlone) {
    fs::create_directory(TEMP);
    JsonWriter::Save(CONVENTIONS);
    EXPECT_EQ(Read(TARGET), CONVENTIONS.dump(2));
    EXPECT_TRUE(fs::is_directory(TEMP)) << "what stood there is not ours to remove";
}

TEST_F(JsonWriterTest, AFailedRenameRemovesTheTemporaryFile) {
    fs::create_directories(TARGET / "occupied");  // a folder where the file should go
    EXPECT_ANY_THROW(JsonWriter::Save(CONVENTIONS));
    EXPECT_EQ(EntriesBesideTarget(), 1) << "only the folder in the way is left";
    EXPECT_TRUE(fs::exists(TARGET / "occupied"));
}

TEST_F(JsonWriterTest, WithoutTheProjectFolderNothingIsWritten) {
    fs::remove_all("Assets");
    EXPECT_ANY_THROW(JsonWriter::Save(CONVENTIONS));
    EXPECT_FALSE(fs::exists("Assets"));
}

}  // namespace
