#include "practice/PracticeSession.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "catalogue/HoleString.h"

namespace practice {

namespace {
/// Holes a beginner's left hand covers: the thumb hole and the three upper finger holes.
constexpr int LEFT_HAND_HOLES = 4;

/// Whether the note's usual fingering is one of a beginner's first: the left hand alone, every
/// hole it covers fully closed (a pinched thumb or a half hole comes later).
bool FirstNote(const Note& note) {
    if (note.noteVariants.empty()) {
        return false;
    }
    const PracticeSession::Fingering holes =
        PracticeSession::FingeringOf(note.noteVariants.front().holesIndexes);
    const auto open = [](HoleCover cover) { return cover == HoleCover::Open; };
    const auto full = [](HoleCover cover) { return cover != HoleCover::Half; };
    return std::all_of(holes.begin() + LEFT_HAND_HOLES, holes.end(), open) &&
           std::all_of(holes.begin(), holes.begin() + LEFT_HAND_HOLES, full);
}
}  // namespace

PracticeSession::PracticeSession(const Flute& flute, LeitnerSchedule& schedule, PracticeDrill drill,
                                 PracticeRange range, unsigned seed)
    : flute(flute), schedule(schedule), drill(drill), notes(NotesOf(flute, range)), random(seed) {}

std::vector<int> PracticeSession::NotesOf(const Flute& flute, PracticeRange range) {
    std::vector<int> chosen;
    for (int i = 0; i < static_cast<int>(flute.notes.size()); ++i) {
        const Note& note = flute.notes[i];
        if (note.noteVariants.empty()) {
            continue;
        }
        if (range == PracticeRange::LeftHand) {
            if (!FirstNote(note)) {
                continue;
            }
            if (static_cast<int>(chosen.size()) == BEGINNER_NOTES) {
                break;
            }
        }
        chosen.push_back(i);
    }
    return chosen;
}

PracticeSession::Fingering PracticeSession::FingeringOf(const std::string& holesIndexes) {
    Fingering holes(HOLE_COUNT, HoleCover::Open);
    if (HoleString::Fault(holesIndexes)) {
        return holes;
    }
    for (const HoleString::Hole& hole : HoleString::Parse(holesIndexes)) {
        if (hole.number >= 0 && hole.number < HOLE_COUNT) {
            holes[hole.number] = hole.half ? HoleCover::Half : HoleCover::Closed;
        }
    }
    return holes;
}

bool PracticeSession::IsFingeringOf(const Fingering& holes, const Note& note) {
    return std::any_of(
        note.noteVariants.begin(), note.noteVariants.end(),
        [&](const NoteVariants& variant) { return FingeringOf(variant.holesIndexes) == holes; });
}

std::string PracticeSession::KeyOf(int noteIndex) const {
    return LeitnerSchedule::Key(flute.name, flute.notes[noteIndex].name);
}

std::vector<std::string> PracticeSession::Keys() const {
    std::vector<std::string> keys;
    for (int index : notes) {
        keys.push_back(KeyOf(index));
    }
    return keys;
}

bool PracticeSession::NextQuestion(std::int64_t now) {
    if (IsOver()) {
        return false;
    }
    const std::vector<std::string> keys = Keys();
    const std::string previous = current >= 0 ? KeyOf(current) : std::string();
    const std::optional<std::string> next = schedule.Next(keys, now, previous);
    const auto position = std::find(keys.begin(), keys.end(), *next) - keys.begin();
    current = notes[position];
    answered = false;
    hinted = false;
    ++asked;
    if (drill == PracticeDrill::NameIt) {
        ChooseNames();
    }
    return true;
}

int PracticeSession::Confusability(int a, int b) const {
    const Fingering first = FingeringOf(flute.notes[a].noteVariants.front().holesIndexes);
    const Fingering second = FingeringOf(flute.notes[b].noteVariants.front().holesIndexes);
    int differing = 0;
    for (int hole = 0; hole < HOLE_COUNT; ++hole) {
        differing += first[hole] != second[hole] ? 1 : 0;
    }
    return differing + std::abs(a - b);
}

void PracticeSession::ChooseNames() {
    std::vector<int> others;
    for (int i = 0; i < static_cast<int>(flute.notes.size()); ++i) {
        if (i != current && !flute.notes[i].noteVariants.empty()) {
            others.push_back(i);
        }
    }
    // Ties are broken at random, so the same note does not always bring the same decoys.
    std::shuffle(others.begin(), others.end(), random);
    std::stable_sort(others.begin(), others.end(), [this](int a, int b) {
        return Confusability(current, a) < Confusability(current, b);
    });
    choices.assign(1, current);
    std::set<std::string> written{nameOf(flute.notes[current])};
    for (int candidate : others) {
        if (static_cast<int>(choices.size()) == CHOICE_COUNT) {
            break;
        }
        if (written.insert(nameOf(flute.notes[candidate])).second) {
            choices.push_back(candidate);
        }
    }
    std::shuffle(choices.begin(), choices.end(), random);
}

bool PracticeSession::Record(bool right, std::int64_t now) {
    if (answered || current < 0) {
        return lastVerdict;
    }
    answered = true;
    lastVerdict = right;
    schedule.Record(KeyOf(current), right, now);
    if (right) {
        ++score;
        bestStreak = std::max(bestStreak, ++streak);
    } else {
        streak = 0;
        if (std::find(toReview.begin(), toReview.end(), current) == toReview.end()) {
            toReview.push_back(current);
        }
    }
    return right;
}

bool PracticeSession::AnswerFingering(const Fingering& holes, std::int64_t now) {
    return Record(current >= 0 && IsFingeringOf(holes, flute.notes[current]), now);
}

bool PracticeSession::AnswerName(int noteIndex, std::int64_t now) {
    return Record(noteIndex == current, now);
}

bool PracticeSession::AnswerPlayed(bool matched, std::int64_t now) {
    return Record(matched && !hinted, now);
}

bool PracticeSession::UseHint() {
    if (answered || current < 0) {
        return false;
    }
    hinted = true;
    return true;
}

}  // namespace practice
