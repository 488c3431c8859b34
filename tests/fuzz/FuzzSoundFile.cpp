// libFuzzer target: arbitrary bytes as a WAV file given with --listen-file, decoded and then
// heard. Decoding either refuses with a reason or gives samples the analyser takes; whatever
// those are, what is heard stays a note with its cents in range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/SoundFile.h"
#include "listen/PitchTracker.h"
#include "tests/fuzz/Promise.h"

using fuzz::Require;

namespace {
/// Enough for a note to settle, short enough to keep each run quick.
constexpr std::size_t HEARD_SAMPLES = 16384;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto sound =
        engine::SoundFile::Decode(std::vector<unsigned char>(data, data + size), error);
    if (!sound) {
        Require(!error.empty());
        return 0;
    }
    Require(sound->sampleRate >= 8000 && sound->sampleRate <= 384000);
    for (const float sample : sound->samples) {
        Require(std::isfinite(sample));
    }
    listen::PitchTracker tracker(440.0);
    tracker.SetTarget(69);
    const std::span<const float> samples(sound->samples);
    tracker.Feed(samples.first(std::min(samples.size(), HEARD_SAMPLES)), sound->sampleRate);
    const listen::Hearing heard = tracker.Current();
    if (heard.heard) {
        Require(heard.cents >= -50.0 && heard.cents < 50.0);
        Require(heard.frequency > 0.0);
    }
    return 0;
}
