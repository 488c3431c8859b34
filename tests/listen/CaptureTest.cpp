// The recording sources: WAV files decoded for the analyser, a file played at game-time pace,
// and SDL's capture on its disk driver, which records from a file of raw samples.

#include <gtest/gtest.h>

#include <SDL.h>

#include <stdlib.h>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/SoundFile.h"
#include "engine/audio/SoundFileCapture.h"
#include "engine/backend/sdl/SdlCapture.h"
#include "engine/core/Time.h"
#include "listen/PitchTracker.h"
#include "tests/listen/Signals.h"
#include "tests/listen/WavBytes.h"
#include "tests/utility/TempFolder.h"

namespace engine {
namespace {

namespace test = listen::test;

namespace fs = std::filesystem;

using test::WavBytes;

TEST(SoundFileTest, SixteenBitAndFloatFilesInMonoOrStereoDecodeToMonoAtTheirRate) {
    const std::vector<float> stereo = {0.5f, -0.5f, 0.25f, 0.75f, -1.0f, -1.0f};
    struct Case {
        const char* what;
        std::vector<float> frames;
        int channels;
        int rate;
        bool floating;
        std::vector<float> mono;
    };
    const Case cases[] = {
        {"16-bit mono", {0.5f, -0.25f, 0.0f}, 1, 44100, false, {0.5f, -0.25f, 0.0f}},
        {"16-bit stereo", stereo, 2, 22050, false, {0.0f, 0.5f, -1.0f}},
        {"float stereo", stereo, 2, 96000, true, {0.0f, 0.5f, -1.0f}},
        {"float mono with a bad sample", {0.1f, NAN, 0.3f}, 1, 48000, true, {0.1f, 0.0f, 0.3f}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::string error;
        const auto sound = SoundFile::Decode(
            WavBytes(test.frames, test.channels, test.rate, test.floating), error);
        ASSERT_TRUE(sound) << error;
        EXPECT_EQ(sound->sampleRate, test.rate);
        ASSERT_EQ(sound->samples.size(), test.mono.size());
        for (size_t i = 0; i < test.mono.size(); ++i) {
            EXPECT_NEAR(sound->samples[i], test.mono[i], 1e-4);
        }
    }
}

TEST(SoundFileTest, TwoLoudFloatChannelsAverageWithoutOverflowing) {
    std::string error;
    const auto sound = SoundFile::Decode(WavBytes({3e38f, 3e38f}, 2, 48000, true), error);
    ASSERT_TRUE(sound) << error;
    ASSERT_EQ(sound->samples.size(), 1u);
    EXPECT_FLOAT_EQ(sound->samples[0], 3e38f);
}

TEST(SoundFileTest, FilesItCannotReadAreRefusedWithTheReason) {
    auto eightBit = WavBytes({0.5f}, 1, 8000, false);
    eightBit[34] = 8;  // bits per sample
    auto sixChannels = WavBytes({0.5f}, 1, 48000, false);
    sixChannels[22] = 6;
    auto cut = WavBytes({0.5f, 0.5f}, 1, 48000, false);
    cut.resize(30);
    auto truncatedData = WavBytes(test::Sine(440.0, 0.01), 1, 48000, false);
    truncatedData.resize(truncatedData.size() - 100);
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", {}, "not a WAV file"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a WAV file"},
        {"8-bit", eightBit, "16-bit PCM and 32-bit float"},
        {"six channels", sixChannels, "one or two channels"},
        {"cut inside its format", cut, "format chunk is cut short"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::string error;
        EXPECT_FALSE(SoundFile::Decode(test.bytes, error));
        EXPECT_NE(error.find(test.reason), std::string::npos) << error;
    }
    // A recording that stopped early keeps what it has.
    std::string error;
    const auto kept = SoundFile::Decode(truncatedData, error);
    ASSERT_TRUE(kept) << error;
    EXPECT_EQ(kept->samples.size(), 480u - 50u);

    EXPECT_FALSE(SoundFile::Read("/nonexistent/take.wav", error));
    EXPECT_NE(error.find("/nonexistent/take.wav"), std::string::npos) << error;
}

class SoundFileCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::WriteWav(file, test::Sine(440.0, 0.5, 0.5, 44100), 1, 44100, false);
        Time::Reset();
    }
    void TearDown() override { Time::Reset(); }
    TempFolder temp;
    fs::path file = temp.Path() / "capture.wav";
};

TEST_F(SoundFileCaptureTest, GameTimePacingDeliversTheFileAsTheClockAdvancesThenSilence) {
    SoundFileCapture capture(file, SoundFileCapture::Pacing::GameTime);
    std::vector<float> received;
    std::string error;
    ASSERT_TRUE(capture.Start(
        [&](std::span<const float> block) {
            received.insert(received.end(), block.begin(), block.end());
        },
        error))
        << error;
    EXPECT_EQ(capture.SampleRate(), 44100);
    capture.Pump();
    EXPECT_TRUE(received.empty()) << "nothing is due before the clock moves";
    for (int frame = 0; frame < 30; ++frame) {
        Time::Advance(1.0 / 60.0);
        capture.Pump();
    }
    EXPECT_NEAR(static_cast<double>(received.size()), 0.5 * 44100, 2.0);
    for (int frame = 0; frame < 60; ++frame) {
        Time::Advance(1.0 / 60.0);
        capture.Pump();
    }
    EXPECT_NEAR(static_cast<double>(received.size()), 1.5 * 44100, 2.0) << "silence goes on";
    EXPECT_EQ(received.back(), 0.0f);

    // Stopped, nothing more arrives; started again, the file plays from its beginning.
    capture.Stop();
    const size_t before = received.size();
    Time::Advance(0.5);
    capture.Pump();
    EXPECT_EQ(received.size(), before);
    received.clear();
    ASSERT_TRUE(capture.Start(
        [&](std::span<const float> block) {
            received.insert(received.end(), block.begin(), block.end());
        },
        error));
    Time::Advance(0.1);
    capture.Pump();
    ASSERT_GT(received.size(), 100u);
    EXPECT_NEAR(received[100], test::Sine(440.0, 0.01, 0.5, 44100)[100], 1e-3);
}

TEST_F(SoundFileCaptureTest, AMissingFileDoesNotStartAndSaysWhich) {
    SoundFileCapture capture(file.string() + ".gone", SoundFileCapture::Pacing::RealTime);
    std::string error;
    EXPECT_FALSE(capture.Start([](std::span<const float>) {}, error));
    EXPECT_FALSE(capture.IsRunning());
    EXPECT_NE(error.find(".gone"), std::string::npos) << error;
}

TEST_F(SoundFileCaptureTest, RealTimePacingDeliversFromItsOwnThreadAndStopsWhenTold) {
    SoundFileCapture capture(file, SoundFileCapture::Pacing::RealTime);
    std::mutex lock;
    size_t received = 0;
    std::string error;
    ASSERT_TRUE(capture.Start(
        [&](std::span<const float> block) {
            std::lock_guard guard(lock);
            received += block.size();
        },
        error));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    capture.Stop();
    std::lock_guard guard(lock);
    EXPECT_GT(received, 44100u / 10);
    EXPECT_LT(received, 44100u);
}

/// SDL's disk driver records from a file of raw samples in the device's format, in real time,
/// from the file's beginning at each start.
TEST(SdlCaptureTest, RecordsThroughSdlsDiskDriverAndReleasesTheDevice) {
    const TempFolder temp;
    const fs::path raw = temp.Path() / "disk.raw";
    const auto sine = test::Sine(440.0, 1.0);
    std::ofstream(raw, std::ios::binary)
        .write(reinterpret_cast<const char*>(sine.data()),
               static_cast<std::streamsize>(sine.size() * sizeof(float)));
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILEIN", raw.c_str(), 1);

    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "first start" : "second start");
        SdlCapture capture;
        listen::PitchTracker tracker(440.0);
        std::string error;
        ASSERT_TRUE(capture.Start(
            [&](std::span<const float> block) { tracker.Feed(block, capture.SampleRate()); },
            error))
            << error;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (tracker.SamplesFed() < 48000 / 2 && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        capture.Stop();
        EXPECT_FALSE(capture.IsRunning());
        const listen::Hearing heard = tracker.Current();
        EXPECT_TRUE(heard.heard);
        EXPECT_EQ(heard.midi, 69);
        EXPECT_NEAR(heard.cents, 0.0, 3.0);
    }
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace engine
