#include "practice/PracticeSession.h"

#include <gtest/gtest.h>

#include <set>

namespace practice::test {
namespace {

Note MakeNote(const std::string& name, std::vector<std::string> fingerings) {
    Note note;
    note.name = name;
    for (const std::string& holes : fingerings) {
        note.noteVariants.push_back(NoteVariants{"", holes, false});
    }
    return note;
}

/// A small soprano: the right-hand notes first, then the left-hand ones.
Flute Soprano() {
    Flute flute;
    flute.name = "soprano";
    flute.notes = {MakeNote("C5", {"0 1 2 3 4 5 6 7"}),
                   MakeNote("E5", {"0 1 2 3 4 5"}),
                   MakeNote("F5", {"0 1 2 3 5 6 7", "0 1 2 3 5 6"}),
                   MakeNote("G5", {"0 1 2 3"}),
                   MakeNote("A5", {"0 1 2"}),
                   MakeNote("B5", {"0 1"}),
                   MakeNote("C6", {"0 2"}),
                   MakeNote("D6", {"2"}),
                   MakeNote("E6", {"0h 1 2 3 4 5"}),
                   MakeNote("G6", {"0h 1 2 3"}),
                   MakeNote("A6", {"0h 1 2"})};
    return flute;
}

constexpr std::int64_t NOW = 5000;

TEST(PracticeSessionTest, TheBeginnerRangeHoldsTheLeftHandNotesOnly) {
    const Flute flute = Soprano();
    EXPECT_EQ(PracticeSession::NotesOf(flute, PracticeRange::LeftHand),
              (std::vector<int>{3, 4, 5, 6, 7}))
        << "G6 and A6 need only the left hand too, but a pinched thumb is no first note";
    EXPECT_EQ(PracticeSession::NotesOf(flute, PracticeRange::Whole).size(), flute.notes.size());
}

TEST(PracticeSessionTest, AFingeringIsRightWhenItsHolesEqualAnyVariant) {
    const Flute flute = Soprano();
    using C = HoleCover;
    const PracticeSession::Fingering second{C::Closed, C::Closed, C::Closed, C::Closed,
                                            C::Open,   C::Closed, C::Closed, C::Open};
    EXPECT_TRUE(PracticeSession::IsFingeringOf(second, flute.notes[2])) << "F5's second variant";
    EXPECT_FALSE(PracticeSession::IsFingeringOf(second, flute.notes[1]));
    EXPECT_EQ(PracticeSession::FingeringOf("5 0h 3")[0], C::Half) << "order does not matter";
    EXPECT_EQ(PracticeSession::FingeringOf("5 0h 3"), PracticeSession::FingeringOf("0h 3 5"));
    EXPECT_EQ(PracticeSession::FingeringOf("1  2"), PracticeSession::Fingering(8, C::Open))
        << "a malformed string closes nothing";
}

TEST(PracticeSessionTest, TenQuestionsMoveTheScheduleAndKeepScoreStreakAndReview) {
    const Flute flute = Soprano();
    LeitnerSchedule schedule;
    PracticeSession session(flute, schedule, PracticeDrill::FingerIt, PracticeRange::LeftHand, 1);
    int previous = -1;
    std::vector<int> askedNotes;
    while (session.NextQuestion(NOW)) {
        const int note = session.CurrentNote();
        EXPECT_NE(note, previous) << "never the same note twice in a row";
        previous = note;
        askedNotes.push_back(note);
        // The third and fourth answers are wrong, the rest right.
        const bool wrong = session.Asked() == 3 || session.Asked() == 4;
        const auto holes =
            wrong ? PracticeSession::Fingering(8, HoleCover::Open)
                  : PracticeSession::FingeringOf(flute.notes[note].noteVariants[0].holesIndexes);
        EXPECT_EQ(session.AnswerFingering(holes, NOW), !wrong);
        EXPECT_EQ(session.AnswerFingering(holes, NOW), !wrong) << "asked once, counted once";
    }
    EXPECT_TRUE(session.IsOver());
    EXPECT_EQ(session.Asked(), PracticeSession::QUESTION_COUNT);
    EXPECT_EQ(session.Score(), 8);
    EXPECT_EQ(session.Streak(), 6);
    EXPECT_EQ(session.BestStreak(), 6);
    EXPECT_EQ(session.ToReview(), (std::vector<int>{askedNotes[2], askedNotes[3]}));
    EXPECT_NE(std::find(askedNotes.begin() + 5, askedNotes.end(), askedNotes[2]), askedNotes.end())
        << "a missed note comes back in the same session";
    EXPECT_EQ(std::set<int>(askedNotes.begin(), askedNotes.begin() + 5).size(), 5u)
        << "every new note is asked before any is repeated";
}

TEST(PracticeSessionTest, ANotePlayedAfterItsHintCountsAsMissedAndTheHintLastsOneQuestion) {
    const Flute flute = Soprano();
    LeitnerSchedule schedule;
    PracticeSession session(flute, schedule, PracticeDrill::PlayIt, PracticeRange::LeftHand, 1);
    EXPECT_FALSE(session.UseHint()) << "nothing asked yet";
    ASSERT_TRUE(session.NextQuestion(NOW));
    EXPECT_TRUE(session.AnswerPlayed(true, NOW));
    EXPECT_FALSE(session.UseHint()) << "an answered question keeps its verdict";
    EXPECT_FALSE(session.Hinted());

    ASSERT_TRUE(session.NextQuestion(NOW));
    const int hinted = session.CurrentNote();
    EXPECT_TRUE(session.UseHint());
    EXPECT_FALSE(session.AnswerPlayed(true, NOW));
    EXPECT_EQ(session.Score(), 1);
    EXPECT_EQ(session.Streak(), 0);
    EXPECT_EQ(session.ToReview(), std::vector<int>{hinted});
    EXPECT_EQ(schedule.CardOf(session.Keys()[0]).box, 2);
    EXPECT_EQ(schedule.CardOf(LeitnerSchedule::Key(flute.name, flute.notes[hinted].name)).box, 1);

    ASSERT_TRUE(session.NextQuestion(NOW));
    EXPECT_FALSE(session.Hinted());
    EXPECT_TRUE(session.AnswerPlayed(true, NOW));
}

TEST(PracticeSessionTest, NameItOffersFourDistinctNamesWithTheRightOneAmongThem) {
    const Flute flute = Soprano();
    LeitnerSchedule schedule;
    PracticeSession session(flute, schedule, PracticeDrill::NameIt, PracticeRange::Whole, 7);
    ASSERT_TRUE(session.NextQuestion(NOW));
    const std::vector<int> choices = session.Choices();
    ASSERT_EQ(choices.size(), 4u);
    EXPECT_EQ(std::set<int>(choices.begin(), choices.end()).size(), 4u);
    EXPECT_NE(std::find(choices.begin(), choices.end(), session.CurrentNote()), choices.end());
    const int wrong = choices[0] != session.CurrentNote() ? choices[0] : choices[1];
    EXPECT_FALSE(session.AnswerName(wrong, NOW));
    EXPECT_EQ(session.Score(), 0);
}

TEST(PracticeSessionTest, NoTwoNamesOnOfferAreWrittenAlike) {
    const Flute flute = Soprano();
    LeitnerSchedule schedule;
    PracticeSession session(flute, schedule, PracticeDrill::NameIt, PracticeRange::Whole, 5);
    // A convention without octaves: C5 and C6, E5 and E6 read the same.
    const auto letter = [](const Note& note) { return note.name.substr(0, note.name.size() - 1); };
    session.SetNamer(letter);
    for (int question = 0; question < 6 && session.NextQuestion(NOW); ++question) {
        std::set<std::string> written;
        for (int choice : session.Choices()) {
            EXPECT_TRUE(written.insert(letter(flute.notes[choice])).second)
                << "asked " << flute.notes[session.CurrentNote()].name;
        }
        session.AnswerName(session.CurrentNote(), NOW);
    }
}

TEST(PracticeSessionTest, ANoteWithTheLeastDifferentFingeringIsADecoy) {
    const Flute flute = Soprano();
    LeitnerSchedule schedule;
    // Only D6 is due, so it is asked: its neighbour C6 (one hole and one step off) must be
    // among the decoys, the far C5 must not.
    for (int i = 0; i < static_cast<int>(flute.notes.size()); ++i) {
        if (flute.notes[i].name != "D6") {
            schedule.Record(LeitnerSchedule::Key("soprano", flute.notes[i].name), true, NOW);
        }
    }
    PracticeSession session(flute, schedule, PracticeDrill::NameIt, PracticeRange::Whole, 3);
    ASSERT_TRUE(session.NextQuestion(NOW));
    ASSERT_EQ(session.CurrentNote(), 7);
    const std::vector<int>& choices = session.Choices();
    EXPECT_NE(std::find(choices.begin(), choices.end(), 6), choices.end());
    EXPECT_EQ(std::find(choices.begin(), choices.end(), 0), choices.end());
}

}  // namespace
}  // namespace practice::test
