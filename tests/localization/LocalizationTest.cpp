#include "packages/localization/Localization.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/LogCapture.h"
#include "engine/storage/Resources.h"
#include "tests/utility/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using localization::Localization;
using localization::PhraseTable;

constexpr const char* TABLE = R"({
  "languages": ["English", "German", "French"],
  "phrases": {
    "Variant": {"English": "Variant ", "German": "Variante ", "French": "Variante "},
    "Free": {"English": "Free", "German": "Frei", "French": ""}
  }
})";

/// Sets an environment variable for the life of the object, then restores it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) {
            previous = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (previous) {
            setenv(name, previous->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name;
    std::optional<std::string> previous;
};

/// A resource folder of its own holding a phrase table, and the app-wide state put back after.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = engine::Resources::Root();
        fs::create_directories(root / "Localization");
        engine::Resources::SetRoot(root);
    }
    void TearDown() override {
        engine::Resources::SetRoot(previousRoot);
        Localization::SetTable(PhraseTable{});
        Localization::SetCurrentLanguage("English");
    }
    void WriteTable(const std::string& json) {
        std::ofstream(root / "Localization" / "Phrases.json") << json;
    }
    /// The system locale as SDL reads it on this platform.
    void SystemLocale(const char* lang) {
        langEnv.emplace("LANG", lang);
        languageEnv.emplace("LANGUAGE", nullptr);
    }

    TempFolder rootFolder;
    fs::path root = rootFolder.Path();
    fs::path previousRoot;
    std::optional<ScopedEnv> langEnv;
    std::optional<ScopedEnv> languageEnv;
};

TEST_F(LocalizationTest, RequestedLanguageOfTheTableWins) {
    WriteTable(TABLE);
    SystemLocale("fr_FR.UTF-8");
    LogCapture log;

    Localization::Initialize("German");

    EXPECT_EQ(Localization::CurrentLanguage(), "German");
    EXPECT_EQ(Localization::GetTranslation("Variant"), "Variante ");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalizationTest, UnknownRequestWarnsAndFallsBackToSystemLocale) {
    WriteTable(TABLE);
    SystemLocale("fr_CA.UTF-8");
    LogCapture log;

    Localization::Initialize("Klingon");

    EXPECT_EQ(Localization::CurrentLanguage(), "French");
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "'Klingon'"), 1);
}

TEST_F(LocalizationTest, WithoutRequestTheSystemLocaleDecides) {
    WriteTable(TABLE);
    SystemLocale("de_AT.UTF-8");

    Localization::Initialize(std::nullopt);

    EXPECT_EQ(Localization::CurrentLanguage(), "German");
}

TEST_F(LocalizationTest, SystemLocaleOutsideTheTableFallsBackToEnglish) {
    // Italian is an app language, but this table lacks it; Portuguese is no app language.
    for (const char* locale : {"it_IT.UTF-8", "pt_BR.UTF-8", "C"}) {
        WriteTable(TABLE);
        SystemLocale(locale);
        Localization::SetCurrentLanguage("German");

        Localization::Initialize(std::nullopt);

        EXPECT_EQ(Localization::CurrentLanguage(), "English") << locale;
    }
}

TEST_F(LocalizationTest, MissingTableLogsErrorAndTranslatesNothing) {
    SystemLocale("de_DE.UTF-8");
    LogCapture log;

    Localization::Initialize("German");

    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_EQ(Localization::GetTranslation("Variant"), std::nullopt);
    EXPECT_TRUE(Localization::Table().Languages().empty());
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "'Localization/Phrases'"), 1);
    EXPECT_EQ(log.Lines().size(), 1u) << "no second complaint about the requested language";
}

TEST_F(LocalizationTest, MalformedTableLogsErrorAndFallsBackToEnglish) {
    WriteTable("{\"languages\": [\"German\"");
    SystemLocale("de_DE.UTF-8");
    LogCapture log;

    Localization::Initialize("German");

    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "'Localization/Phrases'"), 1);
}

TEST_F(LocalizationTest, LookupFollowsTheCurrentLanguage) {
    Localization::SetTable(PhraseTable::Parse(TABLE, "test"));

    Localization::SetCurrentLanguage("German");
    EXPECT_EQ(Localization::GetTranslation("Free"), "Frei");

    Localization::SetCurrentLanguage("French");
    EXPECT_EQ(Localization::GetTranslation("Variant"), "Variante ");
    EXPECT_EQ(Localization::GetTranslation("Free"), std::nullopt) << "empty text";
    EXPECT_EQ(Localization::GetTranslation("Help"), std::nullopt) << "unknown phrase";

    Localization::SetCurrentLanguage("Chinese");
    EXPECT_EQ(Localization::CurrentLanguage(), "Chinese");
    EXPECT_EQ(Localization::GetTranslation("Variant"), std::nullopt) << "language not in table";
}

TEST_F(LocalizationTest, PhraseOrGivesTheFallbackForAMissingOrEmptyText) {
    Localization::SetTable(PhraseTable::Parse(TABLE, "test"));
    Localization::SetCurrentLanguage("French");

    EXPECT_EQ(Localization::PhraseOr("Variant", "V"), "Variante ");
    EXPECT_EQ(Localization::PhraseOr("Free", "free"), "free") << "empty text";
    EXPECT_EQ(Localization::PhraseOr("Help", "help"), "help") << "unknown phrase";
}

TEST(LocalizationFillTest, ReplacesEachNamedPlaceholderOnceOver) {
    struct Case {
        const char* text;
        const char* expected;
        const char* why;
    };
    const Case cases[] = {
        {"{due} of {count} notes are due", "3 of 12 notes are due", "two placeholders"},
        {"{count} \u4E2A\u97F3\u4E2D\u6709 {due}", "12 \u4E2A\u97F3\u4E2D\u6709 3",
         "in another order"},
        {"{due}/{due}", "3/3", "repeated"},
        {"{due}{count}", "312", "side by side"},
        {"streak", "streak", "no placeholder"},
        {"A = {hz} Hz", "A = {hz} Hz", "a placeholder without a value stays"},
        {"{} {Due} { due}", "{} {Due} { due}", "names match exactly"},
        {"{{due}}", "{3}", "braces around one"},
        {"{a{due}", "{a3", "an unclosed brace before one"},
        {"{due", "{due", "unclosed at the end"},
        {"}{due}{", "}3{", "stray braces"},
        {"", "", "empty"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Localization::Fill(c.text, {{"due", "3"}, {"count", "12"}}), c.expected) << c.why;
    }
    // A value is put in as it is, never read for placeholders itself.
    EXPECT_EQ(Localization::Fill("Heard: {note}", {{"note", "{count}"}, {"count", "12"}}),
              "Heard: {count}");
    EXPECT_EQ(Localization::Fill("{a}{b}", {{"a", "{"}, {"b", "b}"}}), "{b}");
    EXPECT_EQ(Localization::Fill("{a}", {{"a", ""}}), "");
}

TEST(LanguageFromLocaleTest, MapsLocaleNamesToAppLanguages) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"de", "German"},
        {"de_DE", "German"},
        {"de-AT.UTF-8", "German"},
        {"DE_ch", "German"},
        {"en_US.UTF-8", "English"},
        {"en_GB@euro", "English"},
        {"fr_BE", "French"},
        {"es-419", "Spanish"},
        {"it_IT.ISO-8859-1", "Italian"},
        {"ru_RU.KOI8-R", "Russian"},
        {"zh_CN.UTF-8", "Chinese"},
        {"zh-Hant-TW", "Chinese"},
        {"ja_JP.eucJP", "Japanese"},
        {"pt_BR", std::nullopt},
        {"C", std::nullopt},
        {"C.UTF-8", std::nullopt},
        {"POSIX", std::nullopt},
        {"", std::nullopt},
        {"d", std::nullopt},
        {"deu", std::nullopt},
        {"_DE", std::nullopt},
    };
    for (const auto& [locale, language] : cases) {
        EXPECT_EQ(Localization::LanguageFromLocale(locale), language) << "'" << locale << "'";
    }
}

}  // namespace
