// The clips the build rendered into the runtime resources, as the app will load them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <span>
#include <string>

#include "tests/sounds/LoadedWav.h"
#include "tools/sounds/PitchEstimator.h"
#include "tools/sounds/SoundRenderer.h"

namespace sounds {
namespace {

using test::LoadedWav;
using test::LoadWav;

constexpr double MIN_SECONDS = 1.5;
constexpr double MAX_SECONDS = 2.0;
constexpr double PEAK_TOLERANCE_DB = 0.2;
// A held recorder note sits around -10 dBFS once normalised; silence or a note that died
// early falls far below this.
constexpr double MIN_FIRST_HALF_RMS_DBFS = -25.0;
// The clips are a pitch reference for players; the renderer tunes them to a cent, and a
// few cents are already audible next to a real instrument.
constexpr double MAX_CENTS_OFF = 5.0;
// Loud enough at the first sample to click, or still sounding in the last one.
constexpr float CLICK_LEVEL = 0.01f;

double Decibels(double level) {
    return 20.0 * std::log10(level);
}

double Rms(std::span<const float> levels) {
    const double sumOfSquares =
        std::inner_product(levels.begin(), levels.end(), levels.begin(), 0.0);
    return std::sqrt(sumOfSquares / static_cast<double>(levels.size()));
}

class RecorderClip : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        path =
            std::filesystem::path(FINGERHOLE_SOUNDS_DIR) / SoundRenderer::ClipFileName(GetParam());
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        wav = LoadWav(path);
        ASSERT_TRUE(wav.has_value()) << path << ": " << SDL_GetError();
        ASSERT_FALSE(wav->samples.empty()) << path;
        levels = wav->Levels();
    }

    std::filesystem::path path;
    std::optional<LoadedWav> wav;
    std::vector<float> levels;
};

TEST_P(RecorderClip, IsMonoSixteenBitAt48kHzAndOfClipLength) {
    EXPECT_EQ(wav->spec.channels, 1);
    EXPECT_EQ(wav->spec.freq, 48000);
    EXPECT_EQ(wav->spec.format, AUDIO_S16LSB);
    const double seconds = static_cast<double>(wav->samples.size()) / wav->spec.freq;
    EXPECT_GE(seconds, MIN_SECONDS);
    EXPECT_LE(seconds, MAX_SECONDS);
}

TEST_P(RecorderClip, IsNormalisedAndSoundsUntilItsTailFadesToSilence) {
    const auto loudest = std::max_element(
        levels.begin(), levels.end(), [](float a, float b) { return std::abs(a) < std::abs(b); });
    EXPECT_NEAR(Decibels(std::abs(*loudest)), SoundRenderer::PEAK_DBFS, PEAK_TOLERANCE_DB);

    const std::span<const float> firstHalf(levels.data(), levels.size() / 2);
    EXPECT_GT(Decibels(Rms(firstHalf)), MIN_FIRST_HALF_RMS_DBFS);

    EXPECT_LT(std::abs(levels.front()), CLICK_LEVEL);
    EXPECT_EQ(wav->samples.back(), 0);
}

TEST_P(RecorderClip, SoundsAtItsEqualTemperedPitch) {
    const double expected = 440.0 * std::exp2((GetParam() - 69) / 12.0);
    // The held part of the note, clear of the attack and the release. The search spans more
    // than an octave either way, so a clip in the wrong octave is measured as such instead
    // of at whichever harmonic matches the expected pitch.
    constexpr std::size_t HELD_FROM = 14400;  // 0.3 s
    constexpr std::size_t HELD_LENGTH = 48000;
    ASSERT_GE(levels.size(), HELD_FROM + HELD_LENGTH) << path;
    const std::span<const float> held(levels.data() + HELD_FROM, HELD_LENGTH);
    const std::optional<double> fundamental =
        PitchEstimator::Fundamental(held, 48000, expected / 2.5, expected * 2.5);
    ASSERT_TRUE(fundamental.has_value()) << path;
    EXPECT_NEAR(PitchEstimator::Cents(*fundamental, expected), 0.0, MAX_CENTS_OFF)
        << path << " sounds at " << *fundamental << " Hz instead of " << expected << " Hz";
}

INSTANTIATE_TEST_SUITE_P(EveryNote, RecorderClip,
                         testing::Range(SoundRenderer::FIRST_MIDI_NUMBER,
                                        SoundRenderer::LAST_MIDI_NUMBER + 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Midi" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace sounds
