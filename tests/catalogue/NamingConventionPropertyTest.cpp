#include "catalogue/NamingConventionProperty.h"

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"

namespace {

const std::string MISSING_NAME_LINE = "There is no any name for the note";

NamingConventionProperty Solfege() {
    return {"Solfege", {{"C4", "Do"}, {"c4", "x"}, {"A#4", "A# / Bb"}, {"C4", "second"}}, {}};
}

TEST(NamingConventionPropertyTest, FirstExactCaseSensitiveMatchGivesTheName) {
    engine::LogCapture log;
    const NamingConventionProperty convention = Solfege();
    EXPECT_EQ(convention.GetNoteName("C4"), "Do");
    EXPECT_EQ(convention.GetNoteName("c4"), "x");
    EXPECT_EQ(convention.GetNoteName("A#4"), "A# / Bb");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(NamingConventionPropertyTest, MissingNameIsEmptyWithOneErrorLinePerCall) {
    engine::LogCapture log;
    const NamingConventionProperty convention = Solfege();
    EXPECT_EQ(convention.GetNoteName("D4"), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, MISSING_NAME_LINE), 1);
    EXPECT_EQ(convention.GetNoteName("C4 "), "");
    EXPECT_EQ(convention.GetNoteName(""), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, MISSING_NAME_LINE), 3);
    EXPECT_EQ(log.Lines().size(), 3u);
}

TEST(NamingConventionPropertyTest, ConventionWithoutEntriesNamesNothing) {
    engine::LogCapture log;
    EXPECT_EQ(NamingConventionProperty{}.GetNoteName("C4"), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, MISSING_NAME_LINE), 1);
}

}  // namespace
