#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace sounds {

/// Ogg Vorbis clips: written from 16-bit mono samples, read back as the mixer decodes them.
class OggVorbisFile {
public:
    /// What a file decodes to: interleaved 16-bit samples of every channel.
    struct Decoded {
        int channels = 0;
        int sampleRate = 0;
        std::vector<std::int16_t> samples;
    };

    /// How much detail the encoder keeps, from -0.1 (smallest) to 1 (largest).
    static constexpr float QUALITY = 0.4f;

    /// Encodes samples at QUALITY into an Ogg Vorbis file at path, keeping their exact count,
    /// and replaces any file there only once the new one is complete, so an interrupted run
    /// never leaves a truncated clip behind. The same samples always give the same bytes.
    /// False, with an error line, when they cannot be encoded or the file cannot be written.
    static bool WriteMono16(const std::filesystem::path& path,
                            std::span<const std::int16_t> samples, int sampleRate);

    /// The decoded file, or nullopt when it is missing or no Ogg Vorbis stream.
    static std::optional<Decoded> Read(const std::filesystem::path& path);
};

}  // namespace sounds
