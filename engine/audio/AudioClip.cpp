#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds, Mix_Chunk* chunk)
    : name(std::move(name)), length(lengthSeconds), chunk(chunk) {}

AudioClip::~AudioClip() {
    if (chunk) {
        Mix_FreeChunk(chunk);
    }
}

std::shared_ptr<AudioClip> AudioClip::LoadWavInfo(const std::string& path,
                                                  const std::string& name) {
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
