#pragma once

#include <optional>
#include <string_view>

/// A staff-note name of the catalogue ("treble:C4", "bass:F#3"): the clef it is written in and
/// the written pitch.
class StaffNoteName {
public:
    enum class Clef { Treble, Bass };

    /// A staff-note name read: clef, letter (C..B as 0..6), accidental (-1 flat, +1 sharp) and
    /// octave.
    struct Pitch {
        Clef clef = Clef::Treble;
        int letter = 0;
        int accidental = 0;
        int octave = 4;
        /// Half spaces above the bottom line of the clef's staff.
        int Step() const;
        /// The written pitch as a MIDI number (middle C, "C4", is 60).
        int MidiNumber() const;
    };

    /// "clef:LetterAccidentalOctave" with clef "treble" or "bass", letter A-G, accidental "#",
    /// "b" or none and a decimal octave; absent for anything else.
    static std::optional<Pitch> Parse(std::string_view name);
};
