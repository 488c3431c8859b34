#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

namespace {
/// The length of an Ogg Vorbis file from its headers and last page, without decoding it.
std::shared_ptr<AudioClip> LoadOggInfo(const std::string& path, const std::string& name) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        Log::Warning("cannot read sound '" + path + "': not an Ogg Vorbis file");
        return nullptr;
    }
    const double seconds = ov_time_total(&file, -1);
    ov_clear(&file);
    if (seconds < 0) {
        Log::Warning("cannot read sound '" + path + "': its length is unknown");
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, static_cast<float>(seconds));
}
}  // namespace

AudioClip::AudioClip(std::string name, float lengthSeconds, Mix_Chunk* chunk)
    : name(std::move(name)), length(lengthSeconds), chunk(chunk) {}

AudioClip::~AudioClip() {
    if (chunk) {
        Mix_FreeChunk(chunk);
    }
}

std::shared_ptr<AudioClip> AudioClip::LoadInfo(const std::string& path, const std::string& name) {
    if (std::filesystem::path(path).extension() == ".ogg") {
        return LoadOggInfo(path, name);
    }
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &bytes)) {
        Log::Warning("cannot read sound '" + path + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_FreeWAV(buffer);
    const int frameBytes = (SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    const float seconds =
        frameBytes > 0 && spec.freq > 0
            ? static_cast<float>(bytes) / static_cast<float>(frameBytes * spec.freq)
            : 0.0f;
    return std::make_shared<AudioClip>(name, seconds);
}

}  // namespace engine
