#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace sounds {

/// Writes Ogg Vorbis clips from 16-bit mono samples; engine::SoundFile reads them back.
class OggVorbisFile {
public:
    /// How much detail the encoder keeps, from -0.1 (smallest) to 1 (largest).
    static constexpr float QUALITY = 0.4f;

    /// Encodes samples at QUALITY into an Ogg Vorbis file at path, keeping their exact count,
    /// and replaces any file there only once the new one is complete, so an interrupted run
    /// never leaves a truncated clip behind. The same samples always give the same bytes.
    /// False, with an error line, when they cannot be encoded or the file cannot be written.
    static bool WriteMono16(const std::filesystem::path& path,
                            std::span<const std::int16_t> samples, int sampleRate);
};

}  // namespace sounds
