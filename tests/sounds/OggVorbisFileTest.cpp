#include "tools/sounds/OggVorbisFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <sstream>
#include <vector>

#include "engine/audio/SoundFile.h"
#include "engine/core/LogCapture.h"
#include "tests/utility/TempFolder.h"

namespace sounds {
namespace {

constexpr int RATE = 48000;

/// Half a second of a 440 Hz tone at half scale, faded in and out.
std::vector<std::int16_t> Tone() {
    std::vector<std::int16_t> samples(RATE / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double fade = std::sin(std::numbers::pi * static_cast<double>(i) / samples.size());
        samples[i] = static_cast<std::int16_t>(
            16384.0 * fade *
            std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(i) / RATE));
    }
    return samples;
}

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::optional<engine::SoundFile> Read(const std::filesystem::path& path) {
    std::string error;
    return engine::SoundFile::Read(path, error);
}

TEST(OggVorbisFile, KeepsTheSampleCountRateAndSoundAndEncodesTheSameBytesEachTime) {
    TempFolder folder;
    const std::vector<std::int16_t> tone = Tone();
    const auto path = folder.Path() / "clip.ogg";
    const auto again = folder.Path() / "again.ogg";
    ASSERT_TRUE(OggVorbisFile::WriteMono16(path, tone, RATE));
    ASSERT_TRUE(OggVorbisFile::WriteMono16(again, tone, RATE));

    const auto decoded = Read(path);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->sampleRate, RATE);
    ASSERT_EQ(decoded->samples.size(), tone.size());
    double signal = 0;
    double noise = 0;
    for (std::size_t i = 0; i < tone.size(); ++i) {
        signal += double(tone[i]) * tone[i];
        noise += std::pow(32768.0 * decoded->samples[i] - tone[i], 2);
    }
    EXPECT_GT(10 * std::log10(signal / noise), 30.0) << "signal to noise in dB";
    // Far smaller than the 16-bit samples it came from.
    EXPECT_LT(std::filesystem::file_size(path), tone.size() * sizeof(std::int16_t) / 5);
    EXPECT_EQ(Bytes(path), Bytes(again));
}

TEST(OggVorbisFile, ReplacesAnExistingFileWholeAndLeavesNoPartialFile) {
    TempFolder folder;
    const auto path = folder.Path() / "clip.ogg";
    std::ofstream(path) << "an older file that is not an Ogg file at all";
    EXPECT_FALSE(Read(path).has_value());

    ASSERT_TRUE(OggVorbisFile::WriteMono16(path, std::vector<std::int16_t>{7, -7, 7}, RATE));

    const auto decoded = Read(path);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->samples.size(), 3u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(OggVorbisFile, ReportsAFolderItCannotWriteIntoAndLeavesNothingBehind) {
    TempFolder folder;
    engine::LogCapture log;

    EXPECT_FALSE(OggVorbisFile::WriteMono16(folder.Path() / "missing" / "clip.ogg",
                                            std::vector<std::int16_t>{1, 2, 3}, RATE));

    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Cannot write sound clip"), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "missing"));
    EXPECT_FALSE(Read(folder.Path() / "missing" / "clip.ogg").has_value());
}

}  // namespace
}  // namespace sounds
