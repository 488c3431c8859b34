#include "catalogue/StaffNoteName.h"

#include <charconv>

namespace {
constexpr int LETTER_SEMITONES[7] = {0, 2, 4, 5, 7, 9, 11};

/// Diatonic number of a note: seven per octave, C = 0.
int Diatonic(int letter, int octave) {
    return octave * 7 + letter;
}
}  // namespace

int StaffNoteName::Pitch::Step() const {
    // Bottom lines: E4 on the treble staff, G2 on the bass staff.
    const int bottom = clef == Clef::Treble ? Diatonic(2, 4) : Diatonic(4, 2);
    return Diatonic(letter, octave) - bottom;
}

int StaffNoteName::Pitch::MidiNumber() const {
    return (octave + 1) * 12 + LETTER_SEMITONES[letter] + accidental;
}

std::optional<StaffNoteName::Pitch> StaffNoteName::Parse(std::string_view name) {
    const std::size_t colon = name.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    Pitch pitch;
    const std::string_view clef = name.substr(0, colon);
    if (clef == "treble") {
        pitch.clef = Clef::Treble;
    } else if (clef == "bass") {
        pitch.clef = Clef::Bass;
    } else {
        return std::nullopt;
    }
    std::string_view rest = name.substr(colon + 1);
    constexpr std::string_view LETTERS = "CDEFGAB";
    if (rest.empty() || LETTERS.find(rest.front()) == std::string_view::npos) {
        return std::nullopt;
    }
    pitch.letter = static_cast<int>(LETTERS.find(rest.front()));
    rest.remove_prefix(1);
    if (!rest.empty() && (rest.front() == '#' || rest.front() == 'b')) {
        pitch.accidental = rest.front() == '#' ? 1 : -1;
        rest.remove_prefix(1);
    }
    const bool digits =
        !rest.empty() && rest.find_first_not_of("0123456789") == std::string_view::npos;
    if (!digits || rest.size() > 1 ||
        std::from_chars(rest.data(), rest.data() + rest.size(), pitch.octave).ec != std::errc{}) {
        return std::nullopt;
    }
    return pitch;
}
