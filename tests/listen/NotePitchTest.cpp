#include <gtest/gtest.h>

#include "listen/NotePitch.h"

namespace listen {
namespace {

TEST(NotePitchTest, NearestNoteAndCentsFollowTheReferencePitch) {
    struct Case {
        double frequency;
        double reference;
        int midi;
        double cents;
    };
    const Case cases[] = {
        {440.0, 440.0, 69, 0.0},
        {415.0, 415.0, 69, 0.0},    // baroque pitch: its own A is in tune
        {415.0, 440.0, 68, -1.27},  // ... and reads as a slightly flat G♯ at modern pitch
        {440.0, 415.0, 70, 1.27},   // modern A against baroque pitch: a sharp B♭
        {442.0, 440.0, 69, 7.85},
        {440.0, 443.0, 69, -11.76},
        {261.6256, 440.0, 60, 0.0},    // middle C
        {261.6256, 430.0, 60, 39.80},  // C4 at classical pitch
        {174.6141, 440.0, 53, 0.0},    // the lowest clip
        {3135.963, 440.0, 103, 0.0},   // the highest clip
        {453.08, 440.0, 70, -49.29},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.frequency << " Hz against A = " << test.reference);
        const NotePitch::Nearest nearest = NotePitch::NearestNote(test.frequency, test.reference);
        EXPECT_EQ(nearest.midi, test.midi);
        EXPECT_NEAR(nearest.cents, test.cents, 0.02);
        EXPECT_NEAR(NotePitch::FrequencyOf(nearest.midi + nearest.cents / 100.0, test.reference),
                    test.frequency, 1e-6 * test.frequency);
    }
}

TEST(NotePitchTest, HalfWayBetweenTwoNotesCountsAsTheUpperOne) {
    const double between = NotePitch::FrequencyOf(69.5, 440.0);
    const NotePitch::Nearest nearest = NotePitch::NearestNote(between, 440.0);
    EXPECT_EQ(nearest.midi, 70);
    EXPECT_NEAR(nearest.cents, -50.0, 1e-9);
}

TEST(NotePitchTest, CatalogueNamesPutMiddleCInTheFourthOctave) {
    EXPECT_EQ(NotePitch::CatalogueName(60), "C4");
    EXPECT_EQ(NotePitch::CatalogueName(53), "F3");
    EXPECT_EQ(NotePitch::CatalogueName(85), "C#6");
    EXPECT_EQ(NotePitch::CatalogueName(103), "G7");
    EXPECT_EQ(NotePitch::CatalogueName(11), "B-1");
    EXPECT_EQ(NotePitch::CatalogueName(0), "C-1");
}

}  // namespace
}  // namespace listen
