#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

void AudioSource::Play() {
    Stop();
    if (clip) {
        voice = AudioMixer::Current().Play(clip, loop, EffectiveVolume());
    }
}

void AudioSource::Stop() {
    if (voice >= 0) {
        AudioMixer::Current().Stop(voice);
        voice = -1;
    }
}

bool AudioSource::IsPlaying() const {
    return voice >= 0 && AudioMixer::Current().IsPlaying(voice);
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    if (voice >= 0) {
        AudioMixer::Current().SetVolume(voice, EffectiveVolume());
    }
}

void AudioSource::SetMute(bool value) {
    mute = value;
    if (voice >= 0) {
        AudioMixer::Current().SetVolume(voice, EffectiveVolume());
    }
}

void AudioSource::DumpFields(nlohmann::json& out) const {
    out["clip"] = clip ? nlohmann::json(clip->Name()) : nlohmann::json(nullptr);
    out["isPlaying"] = IsPlaying();
    out["loop"] = loop;
    out["volume"] = volume;
    out["mute"] = mute;
}

}  // namespace engine
