#pragma once

#include <cmath>

namespace listen {

/// What the listener hears at one moment.
struct Hearing {
    /// A clear note sounds; the fields below mean something only then.
    bool heard = false;
    /// The nearest note, as a MIDI number against the reference pitch.
    int midi = 0;
    /// From that note to the sound, in [-50, +50).
    double cents = 0.0;
    double frequency = 0.0;
    /// The target note has sounded, within the match tolerance, for the match time.
    bool matched = false;

    /// The same note (or none) and match.
    bool SameNote(const Hearing& other) const {
        return heard == other.heard && matched == other.matched && (!heard || midi == other.midi);
    }
    /// Equal as shown: the same note, whole cents and match.
    bool SameAsShown(const Hearing& other) const {
        return SameNote(other) && (!heard || std::lround(cents) == std::lround(other.cents));
    }
};

}  // namespace listen
