#include "listen/PitchDetector.h"

#include <aubio/aubio.h>

#include <bit>
#include <cmath>
#include <stdexcept>
#include <string>

namespace listen {

namespace {
/// The window spans a few periods of the lowest recorder note (a bass's F3, 175 Hz) and keeps
/// the delay from onset to estimate short.
constexpr double WINDOW_SECONDS = 0.021;
constexpr unsigned HOPS_PER_WINDOW = 4;
constexpr unsigned MIN_WINDOW = 256;
/// Below this aubio reports no pitch at all; the gate has its own, higher threshold.
constexpr float AUBIO_SILENCE_DB = -90.0f;
constexpr double SILENT_DB = -200.0;

unsigned WindowFor(int sampleRate) {
    const auto wanted = static_cast<unsigned>(std::ceil(WINDOW_SECONDS * sampleRate));
    return std::max(MIN_WINDOW, std::bit_ceil(wanted));
}
}  // namespace

struct PitchDetector::Aubio {
    aubio_pitch_t* pitch = nullptr;
    fvec_t* input = nullptr;
    fvec_t* output = nullptr;

    ~Aubio() {
        if (pitch) {
            del_aubio_pitch(pitch);
        }
        if (input) {
            del_fvec(input);
        }
        if (output) {
            del_fvec(output);
        }
    }
};

PitchDetector::PitchDetector(int sampleRate)
    : sampleRate(sampleRate),
      window(WindowFor(sampleRate)),
      hop(window / HOPS_PER_WINDOW),
      aubio(std::make_unique<Aubio>()),
      recent(window, 0.0f) {
    aubio->pitch = new_aubio_pitch("yinfast", window, hop, static_cast<uint_t>(sampleRate));
    aubio->input = new_fvec(hop);
    aubio->output = new_fvec(1);
    if (!aubio->pitch || !aubio->input || !aubio->output) {
        throw std::runtime_error("aubio cannot detect pitch at " + std::to_string(sampleRate) +
                                 " Hz");
    }
    aubio_pitch_set_unit(aubio->pitch, "Hz");
    aubio_pitch_set_silence(aubio->pitch, AUBIO_SILENCE_DB);
}

PitchDetector::~PitchDetector() = default;

void PitchDetector::Feed(std::span<const float> samples, const EstimateHandler& handler) {
    for (const float sample : samples) {
        aubio->input->data[filled++] = sample;
        recent[recentAt] = sample;
        recentAt = (recentAt + 1) % recent.size();
        if (filled == hop) {
            filled = 0;
            handler(Analyse());
        }
    }
}

PitchEstimate PitchDetector::Analyse() {
    aubio_pitch_do(aubio->pitch, aubio->input, aubio->output);
    double sumOfSquares = 0.0;
    for (const float sample : recent) {
        sumOfSquares += static_cast<double>(sample) * sample;
    }
    const double rms = std::sqrt(sumOfSquares / static_cast<double>(recent.size()));
    PitchEstimate estimate;
    estimate.frequency = aubio->output->data[0];
    estimate.confidence = aubio_pitch_get_confidence(aubio->pitch);
    estimate.levelDb = rms > 0.0 ? 20.0 * std::log10(rms) : SILENT_DB;
    return estimate;
}

}  // namespace listen
