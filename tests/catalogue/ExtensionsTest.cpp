#include "catalogue/Extensions.h"

#include <climits>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

using Ints = std::vector<int>;
using Texts = std::vector<std::string>;

TEST(ExtensionsTest, TextListReadsDecimalIntegers) {
    EXPECT_EQ(Extensions::ToIntArray(Texts{"3", "12", "-1"}), (Ints{3, 12, -1}));
    EXPECT_EQ(Extensions::ToIntArray(Texts{}), Ints{});
    EXPECT_EQ(Extensions::ToIntArray(Texts{" 7 ", "+5", "\t-0\n", "007"}), (Ints{7, 5, 0, 7}));
    EXPECT_EQ(Extensions::ToIntArray(Texts{"2147483647", "-2147483648"}), (Ints{INT_MAX, INT_MIN}));
}

TEST(ExtensionsTest, TextListFailsOnAnyBadText) {
    const Texts notNumbers[] = {{""},    {"   "},  {"1", ""}, {"2h"},  {"1.5"}, {"- 1"},
                                {"+-1"}, {"0x10"}, {"1 2"},   {"abc"}, {"+"},   {"１"}};
    for (const Texts& texts : notNumbers) {
        EXPECT_THROW(Extensions::ToIntArray(texts), std::invalid_argument) << texts.back();
    }
    for (const char* big : {"2147483648", "-2147483649", "99999999999999999999"}) {
        EXPECT_THROW(Extensions::ToIntArray(Texts{big}), std::out_of_range) << big;
    }
}

TEST(ExtensionsTest, StringSplitsAtEveryBlank) {
    EXPECT_EQ(Extensions::ToIntArray(std::string_view("1 2 3")), (Ints{1, 2, 3}));
    EXPECT_EQ(Extensions::ToIntArray(std::string_view("42")), (Ints{42}));
    for (const char* bad : {"1  2", " 1", "1 ", "", "1 2h", "a b"}) {
        EXPECT_THROW(Extensions::ToIntArray(std::string_view(bad)), std::invalid_argument)
            << "'" << bad << "'";
    }
}

TEST(ExtensionsTest, CharactersGiveDigitValueOrMinusOne) {
    EXPECT_EQ(Extensions::ToIntArray(std::vector<char>{'7', 'a', '0', '9', ' ', '-'}),
              (Ints{7, -1, 0, 9, -1, -1}));
    EXPECT_EQ(Extensions::ToIntArray(std::vector<char>{}), Ints{});
}

}  // namespace
