#pragma once

#include <string>

namespace listen {

/// Equal-tempered notes against a reference pitch for A4 (MIDI 69): the continuous MIDI number
/// of a frequency, the nearest note and the distance from it in cents.
class NotePitch {
public:
    static constexpr int A4_MIDI = 69;
    static constexpr double DEFAULT_REFERENCE_HZ = 440.0;

    struct Nearest {
        int midi = 0;
        /// From the note to the frequency, in [-50, +50).
        double cents = 0.0;
    };

    /// 69 at the reference, one per semitone.
    static double MidiOf(double frequency, double referenceHz);
    static double FrequencyOf(double midi, double referenceHz);
    static Nearest NearestNote(double frequency, double referenceHz);
    /// The note as the instrument catalogue names it: "C4", "F#3" (C4 is MIDI 60).
    static std::string CatalogueName(int midi);
};

}  // namespace listen
