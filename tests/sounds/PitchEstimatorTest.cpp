#include "tools/sounds/PitchEstimator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace sounds {
namespace {

constexpr int SAMPLE_RATE = 48000;
constexpr double MAX_ERROR_CENTS = 0.2;

std::vector<float> Tone(double frequency, const std::vector<double>& harmonicLevels,
                        std::size_t length) {
    std::vector<float> samples(length);
    for (std::size_t i = 0; i < length; ++i) {
        double value = 0.0;
        for (std::size_t h = 0; h < harmonicLevels.size(); ++h) {
            // Each harmonic with its own phase, as in a real instrument.
            value += harmonicLevels[h] *
                     std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(h + 1) *
                                  static_cast<double>(i) / SAMPLE_RATE +
                              0.7 * static_cast<double>(h));
        }
        samples[i] = static_cast<float>(0.3 * value);
    }
    return samples;
}

std::optional<double> FundamentalAround(const std::vector<float>& samples, double expected) {
    return PitchEstimator::Fundamental(samples, SAMPLE_RATE, expected / 2.5, expected * 2.5);
}

struct ToneCase {
    std::string name;
    double frequency;
    std::vector<double> harmonicLevels;
};

class PitchEstimatorTone : public testing::TestWithParam<ToneCase> {};

TEST_P(PitchEstimatorTone, FindsTheFundamentalToAFractionOfACent) {
    const ToneCase& tone = GetParam();
    const std::optional<double> found =
        FundamentalAround(Tone(tone.frequency, tone.harmonicLevels, 48000), tone.frequency);
    ASSERT_TRUE(found.has_value());
    EXPECT_NEAR(PitchEstimator::Cents(*found, tone.frequency), 0.0, MAX_ERROR_CENTS)
        << "found " << *found << " Hz";
}

INSTANTIATE_TEST_SUITE_P(
    Tones, PitchEstimatorTone,
    testing::Values(
        ToneCase{"PureLowF", 174.614, {1.0}},
        // A second harmonic well above the fundamental must not be taken for it.
        ToneCase{"StrongSecondHarmonic", 261.626, {0.3, 1.0, 0.5}},
        // A third harmonic, a twelfth up, must not be taken for it either.
        ToneCase{"StrongThirdHarmonic", 349.228, {0.4, 0.2, 1.0}},
        // Off the equal-tempered grid and between DFT bins.
        ToneCase{"DetunedA", 440.0 * std::exp2(7.3 / 1200.0), {1.0, 0.2, 0.1}},
        // Periods of about 15 samples: the coarse period alone is only good to a few cents.
        ToneCase{"HighestNoteSharp", 3135.96 * std::exp2(3.0 / 1200.0), {1.0, 0.3, 0.1}}),
    [](const testing::TestParamInfo<ToneCase>& info) { return info.param.name; });

TEST(PitchEstimator, FindsNoPitchInSilenceNoiseOrTooFewSamples) {
    EXPECT_FALSE(FundamentalAround(std::vector<float>(48000, 0.0f), 440.0).has_value());

    std::mt19937 generator(7);
    std::uniform_real_distribution<float> uniform(-0.5f, 0.5f);
    std::vector<float> noise(48000);
    for (float& sample : noise) {
        sample = uniform(generator);
    }
    EXPECT_FALSE(FundamentalAround(noise, 440.0).has_value());

    // Fewer samples than a few periods of the lowest frequency searched.
    EXPECT_FALSE(FundamentalAround(Tone(174.614, {1.0}, 500), 174.614).has_value());
}

// Following a note through a render takes windows of a few periods, too short for the period
// search, and an onset whose octave outweighs its fundamental. Short windows are less exact;
// a cent is still well inside what the renderer holds its clips to.
constexpr double MAX_PARTIAL_ERROR_CENTS = 1.0;

TEST(PitchEstimator, FindsAKnownNotesPartialInAFewPeriods) {
    struct Case {
        double frequency;
        std::vector<double> harmonicLevels;
        std::size_t length;
    };
    const double lowF = 174.614;
    const double highG = 3135.96;
    for (const Case& tone : {
             Case{lowF * std::exp2(12.0 / 1200.0), {0.4, 1.0, 0.3}, 2200},  // 8 periods
             Case{lowF * std::exp2(-35.0 / 1200.0), {1.0, 0.5}, 2200},      // far off, in span
             Case{highG * std::exp2(-7.0 / 1200.0), {1.0, 0.3}, 480},
         }) {
        const double expected = tone.frequency < 1000.0 ? lowF : highG;
        const std::optional<double> found = PitchEstimator::PartialNear(
            Tone(tone.frequency, tone.harmonicLevels, tone.length), SAMPLE_RATE, expected, 60.0);
        ASSERT_TRUE(found.has_value()) << tone.frequency;
        EXPECT_NEAR(PitchEstimator::Cents(*found, tone.frequency), 0.0, MAX_PARTIAL_ERROR_CENTS)
            << tone.frequency << " Hz found at " << *found << " Hz";
    }
    EXPECT_FALSE(
        PitchEstimator::PartialNear(std::vector<float>(2200, 0.0f), SAMPLE_RATE, lowF, 60.0));
    // Fewer than two periods.
    EXPECT_FALSE(PitchEstimator::PartialNear(Tone(lowF, {1.0}, 500), SAMPLE_RATE, lowF, 60.0));
}

}  // namespace
}  // namespace sounds
