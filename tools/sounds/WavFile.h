#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace sounds {

/// Writes 16-bit PCM mono WAV files.
class WavFile {
public:
    /// Writes samples as a RIFF/WAVE file at path, replacing any file there only once the new
    /// one is complete, so an interrupted run never leaves a truncated clip behind. False, with
    /// an error line, when the file cannot be written.
    static bool WriteMono16(const std::filesystem::path& path,
                            std::span<const std::int16_t> samples, int sampleRate);
};

}  // namespace sounds
