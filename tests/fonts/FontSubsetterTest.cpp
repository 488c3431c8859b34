#include "tools/fonts/FontSubsetter.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/backend/Fonts.h"
#include "engine/core/LogCapture.h"
#include "engine/render/Utf8.h"
#include "tests/tools/ShellCommand.h"
#include "tests/utility/TempFolder.h"

namespace fonts {
namespace {

namespace fs = std::filesystem;
using tools::test::RunCommand;

constexpr char32_t GRINNING_FACE = 0x1F600;

class FontSubsetterTest : public ::testing::Test {
protected:
    TempFolder temp;
    const fs::path folder = temp.Path();
};

TEST_F(FontSubsetterTest, CollectsTheCharactersOfEveryStringButNotOfKeys) {
    const auto json = nlohmann::json::parse(R"({"Key": {"de": "Grüß", "list": ["正", 3, true]},
                                               "Zahl": 7, "escaped": "\u00e9"})");
    std::set<char32_t> characters;
    FontSubsetter::CollectCharacters(json, characters);
    EXPECT_EQ(characters, (std::set<char32_t>{U'G', U'r', U'ü', U'ß', U'正', U'é'}));

    std::set<char32_t> malformed;
    FontSubsetter::CollectCharacters(nlohmann::json(std::string("a\xFF")), malformed);
    EXPECT_EQ(malformed, (std::set<char32_t>{U'a', 0xFFFD}));
}

TEST_F(FontSubsetterTest, KeepsTheAskedCharactersTheFontHasAndNamesTheOthers) {
    const fs::path output = folder / "Fonts" / "cut.ttf";
    const std::set<char32_t> asked{U'A', U'正', U'在', GRINNING_FACE};

    const auto report = FontSubsetter::Subset(FINGERHOLE_FONT_CJK, 0, asked, output);

    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->asked, 4u);
    EXPECT_EQ(report->kept, 3u);
    EXPECT_EQ(report->missing, std::vector<char32_t>{GRINNING_FACE});
    EXPECT_EQ(report->bytes, fs::file_size(output));
    EXPECT_LT(fs::file_size(output) * 100, fs::file_size(FINGERHOLE_FONT_CJK));

    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont(output.c_str(), 16);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    for (const char32_t code : {U'A', U'正', U'在'}) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, code)) << static_cast<unsigned>(code);
    }
    EXPECT_FALSE(TTF_GlyphIsProvided32(font, U'音'));
    TTF_CloseFont(font);
    TTF_Quit();
}

TEST_F(FontSubsetterTest, RefusesAMissingFontOrFaceAndAnUnwritableOutput) {
    engine::LogCapture log;
    const std::set<char32_t> asked{U'A'};
    EXPECT_FALSE(FontSubsetter::Subset(folder / "absent.ttf", 0, asked, folder / "a.ttf"));
    EXPECT_FALSE(FontSubsetter::Subset(FINGERHOLE_FONT_CJK, 7, asked, folder / "b.ttf"));
    std::ofstream(folder / "file") << "not a folder";
    EXPECT_FALSE(FontSubsetter::Subset(FINGERHOLE_FONT_CJK, 0, asked, folder / "file" / "c.ttf"));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Cannot read the font"), 1);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "has no face 7"), 1);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Cannot write the font"), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(FontSubsetterTest, ToolLeavesOutAnUnreadableTextFileAndStillWritesTheFont) {
    std::ofstream(folder / "good.json") << R"({"Loading": {"Chinese": "正在加载…"}})";
    std::ofstream(folder / "bad.json") << R"({"broken": )";
    const fs::path output = folder / "cut.ttf";

    const auto result =
        RunCommand(std::string(FINGERHOLE_FONT_SUBSETTER) + " --font '" + FINGERHOLE_FONT_CJK +
                   "' --output '" + output.string() + "' '" + (folder / "good.json").string() +
                   "' '" + (folder / "bad.json").string() + "'");

    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(
        result.output.find("error: \"" + (folder / "bad.json").string() + "\" is no readable JSON"),
        std::string::npos)
        << result.output;
    // Printable ASCII and the five characters of the good file.
    EXPECT_NE(result.output.find("info: cut.ttf: 100 of 100 characters kept"), std::string::npos)
        << result.output;
    EXPECT_TRUE(fs::is_regular_file(output));
}

// The app's fallback to the CJK font warns of each character the cut font lacks, once.
TEST_F(FontSubsetterTest, FontLibraryWarnsOnceOfACharacterTheCutFontLacks) {
    fs::create_directories(folder / "Fonts");
    fs::copy_file(FINGERHOLE_FONT_DEJAVU, folder / "Fonts" / "DejaVuSans.ttf");
    ASSERT_TRUE(FontSubsetter::Subset(FINGERHOLE_FONT_CJK, 0, {U'正', U'在'},
                                      folder / "Fonts" / "WenQuanYiMicroHei.ttf"));
    engine::LogCapture log;
    ASSERT_TRUE(engine::Fonts::Initialize(folder / "Fonts"));

    const auto faces = [](const std::string& text) {
        for (char32_t code : engine::Utf8::Decode(text)) {
            engine::Fonts::FaceFor(code, false);
        }
    };
    faces("正在");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(engine::Fonts::FaceFor(U'正', false), engine::FontFace::Cjk);
    faces("正在加载");
    faces("加载");
    engine::Fonts::Shutdown();

    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "warning: no font has the character U+52A0; it shows as a box",
                               "warning: no font has the character U+8F7D; it shows as a box"}));
}

}  // namespace
}  // namespace fonts
