#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/LogCapture.h"
#include "engine/storage/Resources.h"
#include "packages/localization/Localization.h"
#include "packages/localization/PhraseTable.h"
#include "tools/content_check/ContentChecker.h"

namespace {

using engine::LogCapture;
using localization::Localization;
using localization::PhraseTable;

const std::filesystem::path RESOURCES = std::filesystem::path(FINGERHOLE_SOURCE_DIR) / "resources";

const std::vector<std::string> LANGUAGES = {"English", "German",  "French",  "Spanish",
                                            "Italian", "Russian", "Chinese", "Japanese"};

const std::vector<std::string> LINK_PHRASES = {"YoutubeLink", "HelpLink", "HelpLink3d"};

/// Every phrase the app looks up: the instrument and naming labels, the phrases the content
/// check requires besides them, and the labels of the screens.
const std::vector<std::string> APP_PHRASES = [] {
    std::vector<std::string> phrases = {"SopranoBaroque",
                                        "SopranoGerman",
                                        "AltoBaroque",
                                        "AltoGerman",
                                        "TenorBaroque",
                                        "BassBaroque",
                                        "SopranoBaroqueFull",
                                        "SopranoGermanFull",
                                        "AltoBaroqueFull",
                                        "AltoGermanFull",
                                        "TenorBaroqueFull",
                                        "BassBaroqueFull",
                                        "English",
                                        "Scientific",
                                        "Solfege",
                                        "German",
                                        "Helmholtz",
                                        "Japanese",
                                        "AppTitle",
                                        "Loading",
                                        "Instrument",
                                        "Naming",
                                        "Piano",
                                        "Help",
                                        "Video",
                                        "Play",
                                        "Stop",
                                        "CatalogueError",
                                        "NoFingering"};
    phrases.insert(phrases.end(), std::begin(ContentChecker::FIXED_PHRASES),
                   std::end(ContentChecker::FIXED_PHRASES));
    return phrases;
}();

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

class ShippedPhrasesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        LogCapture log;
        table = PhraseTable::Parse(ReadFile(RESOURCES / "Localization" / "Phrases.json"),
                                   "Localization/Phrases");
        parseLog = log.Lines();
    }
    static inline PhraseTable table;
    static inline std::vector<std::string> parseLog;
};

TEST_F(ShippedPhrasesTest, ParsesCleanlyWithTheEightLanguagesInOrder) {
    EXPECT_TRUE(parseLog.empty()) << parseLog.front();
    EXPECT_EQ(table.Languages(), LANGUAGES);
}

TEST_F(ShippedPhrasesTest, EveryPhraseHasTextInEveryLanguage) {
    std::vector<std::string> phrases = table.PhraseNames();
    phrases.insert(phrases.end(), APP_PHRASES.begin(), APP_PHRASES.end());
    for (const std::string& phrase : phrases) {
        for (const std::string& language : LANGUAGES) {
            EXPECT_TRUE(table.Text(phrase, language).has_value())
                << "'" << phrase << "' has no " << language << " text";
        }
    }
}

TEST_F(ShippedPhrasesTest, LinksAreHttpsUrlsWithoutBlanks) {
    for (const std::string& phrase : LINK_PHRASES) {
        for (const std::string& language : LANGUAGES) {
            const std::string link = table.Text(phrase, language).value_or("");
            EXPECT_EQ(link.rfind("https://", 0), 0u) << phrase << " / " << language << ": " << link;
            EXPECT_GT(link.find('/', 8), 8u) << phrase << " / " << language << ": no host";
            EXPECT_EQ(link.find_first_of(" \t\r\n\"<>"), std::string::npos)
                << phrase << " / " << language << ": " << link;
        }
    }
}

// The variant label is the text followed directly by the number, so the text must bring its own
// separator.
TEST_F(ShippedPhrasesTest, VariantTextEndsWithABlank) {
    for (const std::string& language : LANGUAGES) {
        const std::string text = table.Text("Variant", language).value_or("");
        ASSERT_GE(text.size(), 2u) << language;
        EXPECT_EQ(text.back(), ' ') << language;
        EXPECT_NE(text[text.size() - 2], ' ') << language << ": one blank only";
    }
    EXPECT_EQ(table.Text("Variant", "English"), "Variant ");
}

TEST_F(ShippedPhrasesTest, AppTitleIsTheBrandInEveryLanguage) {
    for (const std::string& language : LANGUAGES) {
        EXPECT_EQ(table.Text("AppTitle", language), "Fingerhole") << language;
    }
}

TEST(ShippedPhrasesLoadTest, InitializeReadsTheShippedTableThroughResources) {
    const auto previousRoot = engine::Resources::Root();
    engine::Resources::SetRoot(RESOURCES);

    Localization::Initialize("German");

    EXPECT_EQ(Localization::CurrentLanguage(), "German");
    EXPECT_EQ(Localization::GetTranslation("Variant"), "Variante ");
    engine::Resources::SetRoot(previousRoot);
    Localization::SetTable(PhraseTable{});
    Localization::SetCurrentLanguage("English");
}

}  // namespace
