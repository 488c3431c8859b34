#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "catalogue/Flute.h"
#include "practice/LeitnerSchedule.h"

namespace practice {

/// The three drills: finger a named note, name a fingering, play a named note.
enum class PracticeDrill { FingerIt, NameIt, PlayIt };

/// Which notes a session asks.
enum class PracticeRange {
    /// Every note of the instrument.
    Whole,
    /// The first notes a beginner learns: those whose usual fingering needs only the left hand
    /// (thumb and the three upper holes), each closed fully, at most BEGINNER_NOTES of them.
    LeftHand,
};

/// How a hole of a fingering is covered.
enum class HoleCover { Open, Closed, Half };

/// One drill session of QUESTION_COUNT questions over one instrument. Questions come from the
/// schedule (due notes first, never the same note twice in a row) and every answer moves its
/// note's card. The session keeps the score, the streak and the notes answered wrong.
class PracticeSession {
public:
    static constexpr int QUESTION_COUNT = 10;
    static constexpr int BEGINNER_NOTES = 8;
    static constexpr int HOLE_COUNT = 8;
    static constexpr int CHOICE_COUNT = 4;

    using Fingering = std::vector<HoleCover>;

    /// `flute` and `schedule` must outlive the session.
    PracticeSession(const Flute& flute, LeitnerSchedule& schedule, PracticeDrill drill,
                    PracticeRange range, unsigned seed);

    /// Indexes into the instrument's notes that a range holds, low to high.
    static std::vector<int> NotesOf(const Flute& flute, PracticeRange range);
    /// The holes of a hole string (malformed strings and numbers beyond the chart: all open).
    static Fingering FingeringOf(const std::string& holesIndexes);
    /// Whether `holes` is one of the note's fingerings, compared hole by hole.
    static bool IsFingeringOf(const Fingering& holes, const Note& note);

    /// How notes are written for the learner; "name it" offers no two choices written alike
    /// (a convention without octaves writes A5 and A6 the same). The note's own name by default.
    void SetNamer(std::function<std::string(const Note&)> namer) { nameOf = std::move(namer); }

    /// Moves on to the next question; false once the session is over (or has no notes).
    bool NextQuestion(std::int64_t now);
    bool IsOver() const { return asked >= QUESTION_COUNT || notes.empty(); }
    /// The note being asked (an index into the instrument's notes); -1 before the first.
    int CurrentNote() const { return current; }
    /// For "name it": CHOICE_COUNT note indexes, the right one among them, no two alike.
    const std::vector<int>& Choices() const { return choices; }

    /// Marks the current question answered; returns whether it was right. A question counts
    /// once: later calls for the same question change nothing and repeat the first verdict.
    bool AnswerFingering(const Fingering& holes, std::int64_t now);
    bool AnswerName(int noteIndex, std::int64_t now);
    /// For "play it": the listener's verdict. A note played after its hint counts as missed.
    bool AnswerPlayed(bool matched, std::int64_t now);
    /// The learner passes the question unanswered: a miss, like a wrong answer.
    void Skip(std::int64_t now) { Record(false, now); }
    bool Answered() const { return answered; }
    /// The learner looked at the current note's fingering before answering; false once
    /// answered, when the hint can no longer change the verdict.
    bool UseHint();
    bool Hinted() const { return hinted; }

    PracticeDrill Drill() const { return drill; }
    int Asked() const { return asked; }
    int Score() const { return score; }
    int Streak() const { return streak; }
    int BestStreak() const { return bestStreak; }
    /// Notes answered wrong at least once, in the order they were first missed.
    const std::vector<int>& ToReview() const { return toReview; }
    /// Note keys of the range, for the schedule.
    std::vector<std::string> Keys() const;

private:
    std::string KeyOf(int noteIndex) const;
    bool Record(bool right, std::int64_t now);
    void ChooseNames();
    /// How far two notes' usual fingerings lie apart (holes that differ) plus their distance in
    /// the list: small for the notes a learner mixes up.
    int Confusability(int a, int b) const;

    const Flute& flute;
    LeitnerSchedule& schedule;
    std::function<std::string(const Note&)> nameOf = [](const Note& note) { return note.name; };
    PracticeDrill drill;
    std::vector<int> notes;
    std::mt19937 random;
    int current = -1;
    std::vector<int> choices;
    int asked = 0;
    bool answered = false;
    bool hinted = false;
    bool lastVerdict = false;
    int score = 0;
    int streak = 0;
    int bestStreak = 0;
    std::vector<int> toReview;
};

}  // namespace practice
