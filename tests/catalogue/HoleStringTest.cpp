#include "catalogue/HoleString.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

using Hole = HoleString::Hole;

TEST(HoleStringTest, WellFormedStringsParseInTokenOrder) {
    const struct {
        const char* text;
        std::vector<Hole> holes;
    } cases[] = {
        {"", {}},
        {"0", {{0, false}}},
        {"0 1 2h 4", {{0, false}, {1, false}, {2, true}, {4, false}}},
        {"2h 2", {{2, true}, {2, false}}},
        {"07 10h", {{7, false}, {10, true}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HoleString::Parse(c.text), c.holes) << "'" << c.text << "'";
        EXPECT_FALSE(HoleString::Fault(c.text)) << "'" << c.text << "'";
    }
}

TEST(HoleStringTest, MalformedStringsNameTheBadToken) {
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"1  2", "token 2 is empty"}, {" 1", "token 1 is empty"},
        {"1 ", "token 2 is empty"},   {" ", "token 1 is empty"},
        {"h", "token 1 'h'"},         {"2H", "token 1 '2H'"},
        {"1 2hh", "token 2 '2hh'"},   {"-1", "token 1 '-1'"},
        {"+1", "token 1 '+1'"},       {"1\t2", "token 1 '1\t2'"},
        {"3 x", "token 2 'x'"},       {"99999999999", "token 1 '99999999999'"},
    };
    for (const auto& c : cases) {
        const auto fault = HoleString::Fault(c.text);
        ASSERT_TRUE(fault) << "'" << c.text << "'";
        EXPECT_NE(fault->find(c.fault), std::string::npos) << *fault;
        EXPECT_THROW(HoleString::Parse(c.text), std::invalid_argument);
    }
}

}  // namespace
