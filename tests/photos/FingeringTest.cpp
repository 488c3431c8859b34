#include "tools/photos/Fingering.h"

#include <gtest/gtest.h>

#include <string>

namespace photos {
namespace {

struct HoleStringCase {
    const char* holesIndexes;
    /// One character per hole 0 to 7: 'X' closed, 'h' half-closed, '.' open.
    const char* covers;
    /// A fragment of the only fault, or empty when the string is well-formed.
    const char* fault;
};

std::string Covers(const Fingering& fingering) {
    std::string covers;
    for (int hole = 0; hole < FingeringLayout::HOLE_COUNT; ++hole) {
        const Fingering::Cover cover = fingering.HoleCover(hole);
        covers += cover == Fingering::Cover::Closed ? 'X'
                  : cover == Fingering::Cover::Half ? 'h'
                                                    : '.';
    }
    return covers;
}

class FingeringRead : public testing::TestWithParam<HoleStringCase> {};

TEST_P(FingeringRead, CoversTheValidHolesAndNamesTheBadToken) {
    const HoleStringCase& c = GetParam();
    const Fingering fingering = Fingering::Read(c.holesIndexes, false);
    EXPECT_EQ(Covers(fingering), c.covers);
    if (std::string(c.fault).empty()) {
        EXPECT_TRUE(fingering.Faults().empty());
    } else {
        ASSERT_EQ(fingering.Faults().size(), 1u);
        EXPECT_NE(fingering.Faults()[0].find(c.fault), std::string::npos) << fingering.Faults()[0];
    }
}

INSTANTIATE_TEST_SUITE_P(
    HoleStrings, FingeringRead,
    testing::Values(HoleStringCase{"", "........", ""},
                    HoleStringCase{"0 1 2 3 4 5 6 7", "XXXXXXXX", ""},
                    HoleStringCase{"0h 1 2 3 4 5 6h 7h", "hXXXXXhh", ""},
                    HoleStringCase{"7 0", "X......X", ""},
                    // A hole named twice is as closed as its most closed mention.
                    HoleStringCase{"3h 3", "...X....", ""}, HoleStringCase{"3 3h", "...X....", ""},
                    HoleStringCase{"1  2", ".XX.....", "token 2 is empty"},
                    HoleStringCase{" 1", ".X......", "token 1 is empty"},
                    HoleStringCase{"1 ", ".X......", "token 2 is empty"},
                    HoleStringCase{"0 1 x 3", "XX.X....", "token 3 'x'"},
                    HoleStringCase{"h 2", "..X.....", "token 1 'h'"},
                    HoleStringCase{"2hh", "........", "token 1 '2hh'"},
                    HoleStringCase{"-1 2", "..X.....", "token 1 '-1'"},
                    HoleStringCase{"2 99999999999999999999", "..X.....", "token 2"},
                    HoleStringCase{"8 2", "..X.....", "token 1 '8' names no hole"},
                    HoleStringCase{"0 1\t2", "X.......", "token 2 '1\t2'"}));

TEST(Fingering, KeepsTheBellFlagWhateverTheHoles) {
    EXPECT_TRUE(Fingering::Read("0h 1 3 4 6", true).BellClosed());
    EXPECT_TRUE(Fingering::Read("bad", true).BellClosed());
    EXPECT_FALSE(Fingering::Read("0h 1 3 4 6", false).BellClosed());
}

}  // namespace
}  // namespace photos
