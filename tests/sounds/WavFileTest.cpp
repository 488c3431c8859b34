#include "tools/sounds/WavFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/core/LogCapture.h"
#include "tests/sounds/LoadedWav.h"
#include "tests/sounds/TempFolder.h"

namespace sounds {
namespace {

TEST(WavFile, WritesMonoSixteenBitPcmThatSdlReadsBackSampleForSample) {
    test::TempFolder folder;
    const std::vector<std::int16_t> samples{0, 1, -1, 32767, -32768, 12345, -256, 255};
    const auto path = folder.Path() / "clip.wav";

    ASSERT_TRUE(WavFile::WriteMono16(path, samples, 48000));

    const std::optional<test::LoadedWav> wav = test::LoadWav(path);
    ASSERT_TRUE(wav.has_value()) << SDL_GetError();
    EXPECT_EQ(wav->spec.channels, 1);
    EXPECT_EQ(wav->spec.freq, 48000);
    EXPECT_EQ(wav->spec.format, AUDIO_S16LSB);
    EXPECT_EQ(wav->samples, samples);
    EXPECT_EQ(std::filesystem::file_size(path), 44u + 2u * samples.size());
}

TEST(WavFile, ReplacesAnExistingFileWholeAndLeavesNoPartialFile) {
    test::TempFolder folder;
    const auto path = folder.Path() / "clip.wav";
    std::ofstream(path) << "an older, longer file that is not a WAV file at all";

    ASSERT_TRUE(WavFile::WriteMono16(path, std::vector<std::int16_t>{7, -7}, 48000));

    const std::optional<test::LoadedWav> wav = test::LoadWav(path);
    ASSERT_TRUE(wav.has_value()) << SDL_GetError();
    EXPECT_EQ(wav->samples, (std::vector<std::int16_t>{7, -7}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(WavFile, ReportsAFolderItCannotWriteIntoAndLeavesNothingBehind) {
    test::TempFolder folder;
    engine::LogCapture log;

    EXPECT_FALSE(WavFile::WriteMono16(folder.Path() / "missing" / "clip.wav",
                                      std::vector<std::int16_t>{1, 2, 3}, 48000));

    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Cannot write sound clip"), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "missing"));
}

}  // namespace
}  // namespace sounds
