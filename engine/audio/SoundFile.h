#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// A sound file's samples as mono floats (full scale = 1): a WAV file of 16-bit PCM or 32-bit
/// float, or an Ogg Vorbis file (by its ".ogg" extension, like the app's note clips); any rate,
/// mono or stereo (the channels are averaged).
struct SoundFile {
    int sampleRate = 0;
    std::vector<float> samples;

    /// The decoded file, or nullopt with the reason in `error` when it cannot be read or is not
    /// a file of a kind listed above.
    static std::optional<SoundFile> Read(const std::filesystem::path& file, std::string& error);
    /// A WAV file from its bytes.
    static std::optional<SoundFile> Decode(const std::vector<unsigned char>& bytes,
                                           std::string& error);

private:
    static std::optional<SoundFile> ReadOggVorbis(const std::filesystem::path& file,
                                                  std::string& error);
};

}  // namespace engine
