#include "engine/backend/sdl/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
/// A clip decoded by SDL_mixer.
class MixerChunk : public AudioData {
public:
    explicit MixerChunk(Mix_Chunk* chunk) : chunk(chunk) {}
    ~MixerChunk() override { Mix_FreeChunk(chunk); }
    MixerChunk(const MixerChunk&) = delete;
    MixerChunk& operator=(const MixerChunk&) = delete;

    Mix_Chunk* const chunk;
};

Mix_Chunk* ChunkOf(const AudioClip& clip) {
    const auto* data = dynamic_cast<const MixerChunk*>(clip.Data());
    return data ? data->chunk : nullptr;
}
}  // namespace

SdlMixer::SdlMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no audio device, running silent: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(FREQUENCY, AUDIO_S16SYS, 1, BUFFER_FRAMES) != 0) {
        Log::Warning(std::string("no audio device, running silent: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    deviceOpen = true;
    channelVoice.assign(static_cast<size_t>(Mix_AllocateChannels(16)), 0);
}

SdlMixer::~SdlMixer() {
    voices.clear();
    if (deviceOpen) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::shared_ptr<AudioClip> SdlMixer::LoadClip(const std::string& file, const std::string& name) {
    if (!deviceOpen) {
        return fallback.LoadClip(file, name);
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        Log::Warning("cannot read sound '" + file + "': " + Mix_GetError());
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const int frameBytes = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
    const float seconds =
        static_cast<float>(chunk->alen) / static_cast<float>(frameBytes * frequency);
    return std::make_shared<AudioClip>(name, seconds, std::make_unique<MixerChunk>(chunk));
}

int SdlMixer::FreeChannel() {
    for (size_t channel = 0; channel < channelVoice.size(); ++channel) {
        if (!Mix_Playing(static_cast<int>(channel))) {
            return static_cast<int>(channel);
        }
    }
    const int grown = Mix_AllocateChannels(static_cast<int>(channelVoice.size() * 2));
    channelVoice.resize(static_cast<size_t>(grown), 0);
    return FreeChannel();
}

int SdlMixer::Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    if (!deviceOpen || !clip || !ChunkOf(*clip)) {
        return deviceOpen ? -1 : fallback.Play(clip, loop, volume);
    }
    const int channel = FreeChannel();
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, ChunkOf(*clip), loop ? -1 : 0) < 0) {
        Log::Warning("cannot play '" + clip->Name() + "': " + Mix_GetError());
        return -1;
    }
    std::erase_if(voices, [this](const auto& entry) { return !IsPlaying(entry.first); });
    const int voice = nextVoice++;
    voices[voice] = Voice{channel, clip};
    channelVoice[static_cast<size_t>(channel)] = voice;
    return voice;
}

void SdlMixer::Stop(int voice) {
    if (!deviceOpen) {
        fallback.Stop(voice);
        return;
    }
    if (IsPlaying(voice)) {
        Mix_HaltChannel(voices.at(voice).channel);
    }
    voices.erase(voice);
}

bool SdlMixer::IsPlaying(int voice) const {
    if (!deviceOpen) {
        return fallback.IsPlaying(voice);
    }
    const auto found = voices.find(voice);
    if (found == voices.end()) {
        return false;
    }
    const int channel = found->second.channel;
    return channelVoice[static_cast<size_t>(channel)] == voice && Mix_Playing(channel) != 0;
}

void SdlMixer::SetVolume(int voice, float volume) {
    if (deviceOpen && IsPlaying(voice)) {
        Mix_Volume(voices.at(voice).channel,
                   static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    }
}

}  // namespace engine
