// The clips the build rendered into the runtime resources, as the app will load them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <span>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/SoundFile.h"
#include "tools/sounds/PitchEstimator.h"
#include "tools/sounds/SoundRenderer.h"

namespace sounds {
namespace {

constexpr double MIN_SECONDS = 1.5;
constexpr double MAX_SECONDS = 2.0;
// The encoder's loss moves the loudest sample by a few tenths of a decibel.
constexpr double PEAK_TOLERANCE_DB = 0.5;
// A held recorder note sits around -10 dBFS once normalised; silence or a note that died
// early falls far below this.
constexpr double MIN_FIRST_HALF_RMS_DBFS = -25.0;
// The clips are a pitch reference for players; the renderer tunes them to a cent, and a
// few cents are already audible next to a real instrument.
constexpr double MAX_CENTS_OFF = 5.0;
// Loud enough at the first sample to click, or still sounding in the last one.
constexpr float CLICK_LEVEL = 0.01f;
// A learner hears the start of a note first, so a clip that starts sharp and settles teaches a
// sharp note however well its middle is tuned. Its pitch is checked from the end of its onset
// to the end of the release, wherever it sounds within this far of full scale, in windows
// this far apart.
constexpr double ONSET_SECONDS = 0.05;
constexpr double AUDIBLE_DBFS = -40.0;
constexpr double STEP_SECONDS = 0.01;
constexpr double MAX_CENTS_ASTRAY = 10.0;
// The search spans more than an octave either way, so a clip in the wrong octave is measured
// as such instead of at whichever harmonic matches the expected pitch.
constexpr double SEARCH_RANGE_FACTOR = 2.5;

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
        std::string error;
        clip = engine::SoundFile::Read(path, error);
        ASSERT_TRUE(clip.has_value()) << error;
        ASSERT_FALSE(clip->samples.empty()) << path;
        levels = clip->samples;
    }

    double Seconds() const { return static_cast<double>(clip->samples.size()) / clip->sampleRate; }
    double Expected() const { return SoundRenderer::EqualTemperedHz(GetParam()); }
    std::optional<double> FundamentalOf(std::span<const float> part) const {
        return PitchEstimator::Fundamental(part, clip->sampleRate, Expected() / SEARCH_RANGE_FACTOR,
                                           Expected() * SEARCH_RANGE_FACTOR);
    }

    std::filesystem::path path;
    std::optional<engine::SoundFile> clip;
    std::vector<float> levels;
};

TEST_P(RecorderClip, IsAt48kHzAndOfClipLength) {
    EXPECT_EQ(clip->sampleRate, 48000);
    EXPECT_GE(Seconds(), MIN_SECONDS);
    EXPECT_LE(Seconds(), MAX_SECONDS);
}

// The app plays the clips through SDL_mixer, which decodes them itself.
TEST_P(RecorderClip, LoadsInTheMixerAtItsLength) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(48000, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
    EXPECT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
    if (chunk != nullptr) {
        // The mixer's mono 16-bit frames, as many as the file's samples.
        EXPECT_EQ(chunk->alen, clip->samples.size() * sizeof(std::int16_t));
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST_P(RecorderClip, IsNormalisedAndSoundsUntilItsTailFadesToSilence) {
    const auto loudest = std::max_element(
        levels.begin(), levels.end(), [](float a, float b) { return std::abs(a) < std::abs(b); });
    EXPECT_NEAR(Decibels(std::abs(*loudest)), SoundRenderer::PEAK_DBFS, PEAK_TOLERANCE_DB);

    const std::span<const float> firstHalf(levels.data(), levels.size() / 2);
    EXPECT_GT(Decibels(Rms(firstHalf)), MIN_FIRST_HALF_RMS_DBFS);

    EXPECT_LT(std::abs(levels.front()), CLICK_LEVEL);
    EXPECT_LT(std::abs(levels.back()), CLICK_LEVEL);
}

TEST_P(RecorderClip, SoundsAtItsEqualTemperedPitch) {
    // The held part of the note, clear of the attack and the release.
    constexpr std::size_t HELD_FROM = 14400;  // 0.3 s
    constexpr std::size_t HELD_LENGTH = 48000;
    ASSERT_GE(levels.size(), HELD_FROM + HELD_LENGTH) << path;
    const std::optional<double> fundamental =
        FundamentalOf(std::span<const float>(levels.data() + HELD_FROM, HELD_LENGTH));
    ASSERT_TRUE(fundamental.has_value()) << path;
    EXPECT_NEAR(PitchEstimator::Cents(*fundamental, Expected()), 0.0, MAX_CENTS_OFF)
        << path << " sounds at " << *fundamental << " Hz instead of " << Expected() << " Hz";
}

TEST_P(RecorderClip, StaysAtItsPitchFromOnsetThroughRelease) {
    const std::size_t window =
        PitchEstimator::MinimumSamples(clip->sampleRate, Expected() / SEARCH_RANGE_FACTOR);
    const auto step = static_cast<std::size_t>(STEP_SECONDS * clip->sampleRate);
    double worstCents = 0.0;
    double worstAt = 0.0;
    double audibleSeconds = 0.0;
    for (auto start = static_cast<std::size_t>(ONSET_SECONDS * clip->sampleRate);
         start + window <= levels.size(); start += step) {
        const std::span<const float> part(levels.data() + start, window);
        if (Decibels(Rms(part)) < AUDIBLE_DBFS) {
            continue;
        }
        audibleSeconds += STEP_SECONDS;
        const double at = static_cast<double>(start) / clip->sampleRate;
        const std::optional<double> fundamental = FundamentalOf(part);
        ASSERT_TRUE(fundamental.has_value()) << path << " has no clear pitch at " << at << " s";
        const double cents = PitchEstimator::Cents(*fundamental, Expected());
        if (std::abs(cents) > std::abs(worstCents)) {
            worstCents = cents;
            worstAt = at;
        }
    }
    // The whole held note is checked, not a quiet clip that the level gate passes by.
    EXPECT_GE(audibleSeconds, SoundRenderer::HOLD_SECONDS - ONSET_SECONDS) << path;
    EXPECT_LE(std::abs(worstCents), MAX_CENTS_ASTRAY)
        << path << " strays " << worstCents << " cents from its pitch at " << worstAt << " s";
}

INSTANTIATE_TEST_SUITE_P(EveryNote, RecorderClip,
                         testing::Range(SoundRenderer::FIRST_MIDI_NUMBER,
                                        SoundRenderer::LAST_MIDI_NUMBER + 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Midi" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace sounds
