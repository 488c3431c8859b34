#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

namespace sounds::test {

/// A WAV file as SDL, the app's own loader, reads it.
struct LoadedWav {
    SDL_AudioSpec spec{};
    std::vector<std::int16_t> samples;

    /// Samples as floats, full scale = 1.
    std::vector<float> Levels() const {
        std::vector<float> levels;
        levels.reserve(samples.size());
        for (const std::int16_t sample : samples) {
            levels.push_back(static_cast<float>(sample) / 32768.0f);
        }
        return levels;
    }
};

/// The file decoded by SDL_LoadWAV, or nullopt when SDL rejects it.
inline std::optional<LoadedWav> LoadWav(const std::filesystem::path& path) {
    LoadedWav wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.string().c_str(), &wav.spec, &buffer, &length) == nullptr) {
        return std::nullopt;
    }
    wav.samples.resize(length / sizeof(std::int16_t));
    std::memcpy(wav.samples.data(), buffer, wav.samples.size() * sizeof(std::int16_t));
    SDL_FreeWAV(buffer);
    return wav;
}

}  // namespace sounds::test
