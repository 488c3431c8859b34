#include "packages/localization/PhraseTable.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/LogCapture.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using localization::PhraseTable;

constexpr const char* SMALL_TABLE = R"({
  "languages": ["English", "German"],
  "phrases": {
    "Variant": {"English": "Variant ", "German": "Variante "},
    "Free": {"English": "Free"},
    "Play": {"English": "Play", "German": ""}
  }
})";

TEST(PhraseTableTest, ReadsLanguagesInOrderAndTexts) {
    LogCapture log;
    const PhraseTable table = PhraseTable::Parse(SMALL_TABLE, "small");

    EXPECT_EQ(table.Languages(), (std::vector<std::string>{"English", "German"}));
    EXPECT_TRUE(table.HasLanguage("German"));
    EXPECT_FALSE(table.HasLanguage("german"));
    EXPECT_EQ(table.PhraseNames(), (std::vector<std::string>{"Free", "Play", "Variant"}));
    EXPECT_EQ(table.Text("Variant", "German"), "Variante ");
    EXPECT_EQ(table.Text("Variant", "English"), "Variant ");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(PhraseTableTest, MissingOrEmptyTextIsAbsent) {
    const PhraseTable table = PhraseTable::Parse(SMALL_TABLE, "small");

    EXPECT_EQ(table.Text("Free", "German"), std::nullopt) << "no German text";
    EXPECT_EQ(table.Text("Play", "German"), std::nullopt) << "empty German text";
    EXPECT_EQ(table.Text("Help", "English"), std::nullopt) << "unknown phrase";
    EXPECT_EQ(table.Text("Variant", "French"), std::nullopt) << "unknown language";
    EXPECT_EQ(table.Text("variant", "English"), std::nullopt) << "names are case-sensitive";
}

TEST(PhraseTableTest, MalformedTableGivesEmptyTableAndOneErrorNamingTheSource) {
    const std::vector<std::string> malformed = {
        "",
        "{\"languages\": [\"English\"], \"phrases\": {",
        "[\"English\"]",
        "\"English\"",
        R"({"phrases": {}})",
        R"({"languages": "English", "phrases": {}})",
        R"({"languages": ["English", 3], "phrases": {}})",
        R"({"languages": ["English", ""], "phrases": {}})",
        R"({"languages": ["English"]})",
        R"({"languages": ["English"], "phrases": []})",
    };
    for (const std::string& json : malformed) {
        LogCapture log;
        const PhraseTable table = PhraseTable::Parse(json, "Localization/Broken");

        EXPECT_TRUE(table.Languages().empty()) << json;
        EXPECT_TRUE(table.PhraseNames().empty()) << json;
        EXPECT_EQ(log.Lines().size(), 1u) << json;
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "'Localization/Broken'"), 1) << json;
    }
}

TEST(PhraseTableTest, BadEntriesAreSkippedWithWarningAndTheRestIsKept) {
    LogCapture log;
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const PhraseTable table = PhraseTable::Parse(R"({
      "languages": ["English", "German"],
      "phrases": {
        "Help": "Help",
        "Play": {"English": 7, "German": "Abspielen"},
        "Stop": {"English": "Stop", "Klingon": "mev"},
        "Deep": {"English": )" + deep + R"(}
      }
    })",
                                                 "mixed");

    EXPECT_EQ(table.Text("Play", "German"), "Abspielen");
    EXPECT_EQ(table.Text("Play", "English"), std::nullopt);
    EXPECT_EQ(table.Text("Stop", "English"), "Stop");
    EXPECT_EQ(table.Text("Stop", "Klingon"), std::nullopt);
    EXPECT_EQ(table.Text("Help", "English"), std::nullopt);
    EXPECT_EQ(table.Text("Deep", "English"), std::nullopt);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "'mixed'"), 4);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, ""), 0);
}

TEST(PhraseTableTest, KeepsUtf8TextUnchanged) {
    const PhraseTable table = PhraseTable::Parse(
        R"({"languages": ["Japanese"], "phrases": {"Variant": {"Japanese": "運指 "}}})", "ja");

    EXPECT_EQ(table.Text("Variant", "Japanese"), "運指 ");
}

TEST(PhraseTableTest, AnOverlongTextIsCutAtACharacterWithAWarning) {
    LogCapture log;
    std::string huge;
    while (huge.size() < 200000) {
        huge += "a音";  // four bytes: the cut may fall inside the three of the CJK character
    }
    const PhraseTable table = PhraseTable::Parse(
        R"({"languages": ["English"], "phrases": {"Long": {"English": ")" + huge + R"("}}})",
        "long");

    const std::string kept = table.Text("Long", "English").value_or("");
    EXPECT_LE(kept.size(), PhraseTable::MAX_TEXT_BYTES);
    EXPECT_GT(kept.size(), PhraseTable::MAX_TEXT_BYTES - 4);
    EXPECT_EQ(huge.compare(0, kept.size(), kept), 0);
    EXPECT_TRUE(kept.size() % 4 == 0 || kept.size() % 4 == 1) << "cut inside a character";
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "'Long' in 'English' holds 200000 bytes"), 1);
}

}  // namespace
