#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// A WAV file's sound as mono float samples (full scale = 1): 16-bit PCM or 32-bit float, any
/// rate, mono or stereo (the channels are averaged).
struct WavSound {
    int sampleRate = 0;
    std::vector<float> samples;

    /// The decoded file, or nullopt with the reason in `error` when it cannot be read or is not
    /// a WAV file of a kind listed above.
    static std::optional<WavSound> Read(const std::filesystem::path& file, std::string& error);
    /// The same from the file's bytes.
    static std::optional<WavSound> Decode(const std::vector<unsigned char>& bytes,
                                          std::string& error);
};

}  // namespace engine
