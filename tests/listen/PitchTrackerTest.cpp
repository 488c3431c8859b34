// The detector with its gating, as the listener uses it, over generated signals and the clips
// the build rendered. Signals are fed in microphone-sized blocks; what is shown is read after
// every block, as a frame would.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numbers>
#include <numeric>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/SoundFile.h"
#include "listen/NotePitch.h"
#include "listen/PitchTracker.h"
#include "tests/listen/Signals.h"

namespace listen {
namespace {

using test::RATE;

constexpr size_t BLOCK = 512;
/// The first part of a note, where the gate may still be settling, is left out of the figures.
constexpr double SETTLED_AFTER = 0.15;

/// What was shown after each block, with the time at the block's end.
struct Shown {
    double seconds;
    Hearing hearing;
};

std::vector<Shown> Track(PitchTracker& tracker, std::span<const float> samples, int rate = RATE) {
    std::vector<Shown> shown;
    for (size_t at = 0; at < samples.size(); at += BLOCK) {
        const size_t count = std::min(BLOCK, samples.size() - at);
        tracker.Feed(samples.subspan(at, count), rate);
        shown.push_back({static_cast<double>(at + count) / rate, tracker.Current()});
    }
    return shown;
}

std::vector<Shown> Track(std::span<const float> samples, double reference = 440.0,
                         std::optional<int> target = std::nullopt) {
    PitchTracker tracker(reference);
    tracker.SetTarget(target);
    return Track(tracker, samples);
}

/// The cents shown from `from` seconds on; fails the test when a block showed another note.
std::vector<double> CentsShownAfter(const std::vector<Shown>& shown, double from, int midi) {
    std::vector<double> cents;
    for (const Shown& block : shown) {
        if (block.seconds < from) {
            continue;
        }
        EXPECT_TRUE(block.hearing.heard) << "nothing shown at " << block.seconds << " s";
        EXPECT_EQ(block.hearing.midi, midi) << "at " << block.seconds << " s";
        cents.push_back(block.hearing.cents);
    }
    return cents;
}

double Mean(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double WorstDistance(const std::vector<double>& values, double from) {
    double worst = 0.0;
    for (const double value : values) {
        worst = std::max(worst, std::abs(value - from));
    }
    return worst;
}

TEST(PitchTrackerTest, PureSinesFrom150HzTo2500HzReadWithinThreeCents) {
    for (double hz = 150.0; hz <= 2500.0; hz *= 1.0442737824) {  // three quarter-tones a step
        SCOPED_TRACE(testing::Message() << hz << " Hz");
        const auto nearest = NotePitch::NearestNote(hz, 440.0);
        const auto cents = CentsShownAfter(Track(test::Sine(hz, 0.5)), SETTLED_AFTER, nearest.midi);
        ASSERT_FALSE(cents.empty());
        EXPECT_LE(WorstDistance(cents, nearest.cents), 3.0);
    }
}

TEST(PitchTrackerTest, ASineThirtyCentsSharpShowsPlusThirty) {
    for (const double reference : {415.0, 440.0, 443.0}) {
        for (const int midi : {60, 72, 84, 96}) {
            SCOPED_TRACE(testing::Message() << "MIDI " << midi << ", A = " << reference);
            const double hz = NotePitch::FrequencyOf(midi + 0.30, reference);
            const auto cents =
                CentsShownAfter(Track(test::Sine(hz, 0.5), reference), SETTLED_AFTER, midi);
            ASSERT_FALSE(cents.empty());
            EXPECT_LE(WorstDistance(cents, 30.0), 3.0);
        }
    }
}

TEST(PitchTrackerTest, SilenceAndRoomNoiseShowNoNoteAndNeverAMatch) {
    struct Case {
        const char* what;
        std::vector<float> samples;
    };
    const Case cases[] = {
        {"silence", test::Silence(2.0)},
        {"white noise at -30 dBFS", test::WhiteNoise(-30.0, 2.0)},
        {"white noise at -10 dBFS", test::WhiteNoise(-10.0, 2.0, 11)},
        {"quiet noise at -60 dBFS", test::WhiteNoise(-60.0, 2.0, 13)},
        {"a note too quiet to be one", test::Sine(440.0, 2.0, 0.002)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        for (const Shown& block : Track(test.samples, 440.0, 69)) {
            EXPECT_FALSE(block.hearing.heard) << "at " << block.seconds << " s";
            EXPECT_FALSE(block.hearing.matched);
        }
    }
}

TEST(PitchTrackerTest, ANoteShowsWithinATenthOfASecondOfItsOnsetAndGoesWithItsEnd) {
    for (const double hz : {174.61, 523.25, 1396.9, 2489.0}) {
        SCOPED_TRACE(testing::Message() << hz << " Hz");
        const auto samples = test::Joined(
            test::Joined(test::WhiteNoise(-40.0, 0.5), test::Sine(hz, 1.0)), test::Silence(0.5));
        const auto shown = Track(samples);
        const auto first = std::find_if(shown.begin(), shown.end(),
                                        [](const Shown& block) { return block.hearing.heard; });
        ASSERT_NE(first, shown.end());
        EXPECT_GE(first->seconds, 0.5) << "shown before the note began";
        EXPECT_LE(first->seconds - 0.5, 0.1);
        EXPECT_EQ(first->hearing.midi, NotePitch::NearestNote(hz, 440.0).midi)
            << "the first note shown is already the right one";

        const auto last = std::find_if(shown.rbegin(), shown.rend(),
                                       [](const Shown& block) { return block.hearing.heard; });
        EXPECT_GE(last->seconds, 1.5);
        EXPECT_LE(last->seconds - 1.5, 0.15) << "the note lingers after it stopped";
    }
}

TEST(PitchTrackerTest, TheTargetMatchesAfterThreeTenthsOfASecondInTuneAndNotOtherwise) {
    const double inTune = NotePitch::FrequencyOf(72 + 0.20, 440.0);
    const double outOfTune = NotePitch::FrequencyOf(72 + 0.35, 440.0);
    struct Case {
        const char* what;
        double hz;
        int target;
        bool matches;
    };
    const Case cases[] = {
        {"the target 20 cents sharp", inTune, 72, true},
        {"the target 35 cents sharp", outOfTune, 72, false},
        {"the note above the target", NotePitch::FrequencyOf(73, 440.0), 72, false},
        {"the target an octave up", NotePitch::FrequencyOf(84, 440.0), 72, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const auto shown = Track(test::Sine(test.hz, 1.0), 440.0, test.target);
        const auto firstHeard = std::find_if(
            shown.begin(), shown.end(), [](const Shown& block) { return block.hearing.heard; });
        const auto firstMatch = std::find_if(
            shown.begin(), shown.end(), [](const Shown& block) { return block.hearing.matched; });
        ASSERT_NE(firstHeard, shown.end());
        if (!test.matches) {
            EXPECT_EQ(firstMatch, shown.end());
            continue;
        }
        ASSERT_NE(firstMatch, shown.end());
        const double heldFor = firstMatch->seconds - firstHeard->seconds;
        EXPECT_GE(heldFor, PitchTracker::MATCH_SECONDS - 0.011);
        EXPECT_LE(heldFor, PitchTracker::MATCH_SECONDS + 0.011 + 0.02);
        EXPECT_TRUE(std::all_of(firstMatch, shown.end(),
                                [](const Shown& block) { return block.hearing.matched; }));
    }
}

TEST(PitchTrackerTest, AMatchNeedsTheTargetUnbrokenForThreeTenthsOfASecond) {
    // Two short in-tune notes with a rest between them never add up to a match.
    const double hz = NotePitch::FrequencyOf(69, 440.0);
    const auto samples =
        test::Joined(test::Joined(test::Sine(hz, 0.2), test::Silence(0.3)), test::Sine(hz, 0.2));
    for (const Shown& block : Track(samples, 440.0, 69)) {
        EXPECT_FALSE(block.hearing.matched) << "at " << block.seconds << " s";
    }
}

TEST(PitchTrackerTest, ChangingTheReferencePitchRenamesWhatIsHeard) {
    PitchTracker tracker(440.0);
    const auto sine = test::Sine(415.0, 0.3);
    Track(tracker, sine);
    EXPECT_EQ(tracker.Current().midi, 68);
    tracker.SetReference(415.0);
    Track(tracker, sine);
    EXPECT_EQ(tracker.Current().midi, 69);
    EXPECT_NEAR(tracker.Current().cents, 0.0, 1.0);
}

TEST(PitchTrackerTest, OtherSampleRatesReadTheSame) {
    for (const int rate : {22050, 44100, 96000}) {
        SCOPED_TRACE(rate);
        PitchTracker tracker(440.0);
        const auto shown = Track(tracker, test::Sine(660.0, 0.5, 0.5, rate), rate);
        ASSERT_TRUE(shown.back().hearing.heard);
        EXPECT_EQ(shown.back().hearing.midi, 76);
        EXPECT_NEAR(shown.back().hearing.cents, 1.96, 3.0);
    }
}

TEST(PitchTrackerTest, NotesAreAnnouncedAtOnceAndCentsAtMostTenTimesASecond) {
    PitchTracker tracker(440.0);
    struct Announced {
        long long at;
        Hearing hearing;
    };
    std::vector<Announced> announced;
    tracker.SetChangeNotifier([&] {
        announced.push_back({tracker.SamplesFed(), tracker.Current()});
    });
    // A glide changes the whole cents at every hop; then a rest and a new note.
    std::vector<float> glide;
    double phase = 0.0;
    for (int i = 0; i < RATE; ++i) {
        phase += 2.0 * std::numbers::pi * 440.0 * std::exp2(0.4 * i / RATE / 12.0) / RATE;
        glide.push_back(static_cast<float>(0.5 * std::sin(phase)));
    }
    const auto samples =
        test::Joined(test::Joined(glide, test::Silence(0.5)), test::Sine(660.0, 0.5));
    const auto shown = Track(tracker, samples);
    const double perSecond = PitchTracker::MAX_CENTS_ANNOUNCEMENTS_PER_SECOND;
    EXPECT_LE(announced.size(), perSecond + 4) << "a second of glide and a few note changes";
    EXPECT_GE(announced.size(), perSecond - 2);

    // Each change of note is announced in the hop it shows, never held back.
    Hearing before;
    for (const Shown& block : shown) {
        if (!block.hearing.SameNote(before)) {
            const long long at = static_cast<long long>(block.seconds * RATE);
            const bool told = std::any_of(announced.begin(), announced.end(), [&](const auto& a) {
                return a.hearing.SameNote(block.hearing) && a.at <= at && at - a.at < 1024;
            });
            EXPECT_TRUE(told) << "a change at " << block.seconds << " s was held back";
        }
        before = block.hearing;
    }
    ASSERT_FALSE(announced.empty());
    EXPECT_EQ(announced.back().hearing.midi, 76) << "the last note is announced";
}

// ---- the rendered clips ------------------------------------------------------------------------

class RecorderClipHearing : public testing::TestWithParam<int> {};

// The clips were tuned on their held middle. Some attacks glide into tune: the sound font's
// recorder C♯5 and D5 (clips 73 and 74) begin some 40 cents sharp and settle after about half a
// second, so the cents are read on the held middle, the note all through.
constexpr double HELD_FROM = 0.6;
constexpr double HELD_UNTIL = 1.2;

TEST_P(RecorderClipHearing, IsHeardAsItsOwnNoteAndItsHeldMiddleWithinTenCents) {
    const int midi = GetParam();
    const auto file = std::filesystem::path(FINGERHOLE_SOUNDS_DIR) /
                      ("recorder_" + std::to_string(midi) + ".ogg");
    std::string error;
    const auto clip = engine::SoundFile::Read(file, error);
    ASSERT_TRUE(clip) << error;
    PitchTracker tracker(440.0);
    tracker.SetTarget(midi);
    const auto shown = Track(tracker, clip->samples, clip->sampleRate);

    std::vector<double> held;
    bool matched = false;
    for (const Shown& block : shown) {
        if (block.seconds >= SETTLED_AFTER && block.seconds <= HELD_UNTIL) {
            ASSERT_TRUE(block.hearing.heard) << "nothing heard at " << block.seconds << " s";
            ASSERT_EQ(block.hearing.midi, midi) << "at " << block.seconds << " s";
            if (block.seconds >= HELD_FROM) {
                held.push_back(block.hearing.cents);
            }
        }
        matched = matched || block.hearing.matched;
    }
    EXPECT_LE(std::abs(Mean(held)), 10.0);
    EXPECT_TRUE(matched);
    EXPECT_FALSE(shown.back().hearing.heard) << "the clip's silent tail still shows a note";
}

INSTANTIATE_TEST_SUITE_P(EveryClip, RecorderClipHearing, testing::Range(53, 104));

}  // namespace
}  // namespace listen
