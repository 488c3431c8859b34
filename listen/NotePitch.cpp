#include "listen/NotePitch.h"

#include <array>
#include <cmath>

namespace listen {

namespace {
constexpr std::array<const char*, 12> PITCH_CLASSES = {"C",  "C#", "D",  "D#", "E",  "F",
                                                       "F#", "G",  "G#", "A",  "A#", "B"};
constexpr int SEMITONES = 12;
constexpr double CENTS_PER_SEMITONE = 100.0;
}  // namespace

double NotePitch::MidiOf(double frequency, double referenceHz) {
    return A4_MIDI + SEMITONES * std::log2(frequency / referenceHz);
}

double NotePitch::FrequencyOf(double midi, double referenceHz) {
    return referenceHz * std::exp2((midi - A4_MIDI) / SEMITONES);
}

NotePitch::Nearest NotePitch::NearestNote(double frequency, double referenceHz) {
    const double midi = MidiOf(frequency, referenceHz);
    // floor(x + 0.5) puts a frequency exactly between two notes on the upper one, so the
    // cents stay in [-50, +50).
    const double nearest = std::floor(midi + 0.5);
    return {static_cast<int>(nearest), (midi - nearest) * CENTS_PER_SEMITONE};
}

std::string NotePitch::CatalogueName(int midi) {
    const int pitchClass = ((midi % SEMITONES) + SEMITONES) % SEMITONES;
    const int octave = (midi - pitchClass) / SEMITONES - 1;
    return std::string(PITCH_CLASSES[static_cast<size_t>(pitchClass)]) + std::to_string(octave);
}

}  // namespace listen
