#include "engine/render/LineBreaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Utf8.h"

namespace engine::test {
namespace {

/// The lines of `text` with every character one unit wide, as UTF-8.
std::vector<std::string> Lines(const std::string& utf8, float width) {
    const std::u32string text = Utf8::Decode(utf8);
    const std::vector<float> advances(text.size(), 1.0f);
    std::vector<std::string> lines;
    for (const LineBreaker::Line& line : LineBreaker::Break(text, advances, width)) {
        lines.push_back(
            Utf8::Encode(std::u32string_view(text).substr(line.begin, line.end - line.begin)));
    }
    return lines;
}

TEST(LineBreakerTest, BreaksWhereTheRulesOfEachScriptAllow) {
    struct Case {
        const char* what;
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Latin at spaces, spaces cut from the line ends",
         "the quick brown fox",
         10.0f,
         {"the quick", "brown fox"}},
        {"'\\n' always, width or not", "one\ntwo", 0.0f, {"one", "two"}},
        {"without a width only at '\\n'",
         "a long line that stays",
         0.0f,
         {"a long line that stays"}},
        {"Chinese between any two characters",
         "高音竖笛巴洛克式指法",
         4.0f,
         {"高音竖笛", "巴洛克式", "指法"}},
        {"a closing bracket never starts a line",
         "リコーダー（バロック式運指）",
         13.0f,
         {"リコーダー（バロック式運", "指）"}},
        {"a full stop or comma never starts a line",
         "谢谢你们。再见，朋友",
         4.0f,
         {"谢谢你", "们。再", "见，朋友"}},
        {"an opening bracket never ends a line",
         "指法表格（高音）",
         5.0f,
         {"指法表格", "（高音）"}},
        {"a small kana never starts a line", "バロック式", 2.0f, {"バ", "ロッ", "ク式"}},
        {"a Latin word stays whole and with a neighbour",
         "如果 Fingerhole 对你学习指法有帮助",
         12.0f,
         {"如果", "Fingerhole 对", "你学习指法有帮助"}},
        {"a Latin word right after Japanese",
         "Fingerholeはいかがですか？",
         12.0f,
         {"Fingerholeはい", "かがですか？"}},
        {"a word wider than the box is cut at its edge",
         "Notennamenwahl",
         5.0f,
         {"Noten", "namen", "wahl"}},
        {"after a hyphen inside a word", "Flöten-Griff", 8.0f, {"Flöten-", "Griff"}},
        {"a space before a French question mark holds it",
         "aimez Fingerhole ?",
         16.0f,
         {"aimez", "Fingerhole ?"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.what;
    }
}

TEST(LineBreakerTest, ReportsWidthsAndCutWords) {
    const std::u32string text = U"ab cd\nefghij";
    const std::vector<float> advances = {1, 2, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1};
    const auto lines = LineBreaker::Break(text, advances, 4.0f);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_FLOAT_EQ(lines[0].width, 3.0f);  // "ab" without its trailing space
    EXPECT_FALSE(lines[0].cut);
    EXPECT_FLOAT_EQ(lines[1].width, 2.0f);  // "cd"
    EXPECT_TRUE(lines[2].cut) << "efgh is part of a word wider than the box";
    EXPECT_FALSE(lines[3].cut);
}

TEST(LineBreakerTest, MalformedUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(Utf8::Decode("a\xC3"), U"a\uFFFD");
    EXPECT_EQ(Utf8::Decode("\xE2\x99"), U"\uFFFD\uFFFD");
    EXPECT_EQ(Utf8::Decode("\xE2(x"), U"\uFFFD(x");
    EXPECT_EQ(Utf8::Encode(Utf8::Decode("C♯ 高音 𝄪")), "C♯ 高音 𝄪");
}

}  // namespace
}  // namespace engine::test
