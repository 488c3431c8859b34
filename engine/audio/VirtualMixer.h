#pragma once

#include <map>

#include "engine/audio/AudioMixer.h"

namespace engine {

/// A mixer without a device: a voice plays for exactly its clip's length of game time (or
/// forever when looped). Used by the headless backend and when no audio device opens.
class VirtualMixer : public AudioMixer {
public:
    std::shared_ptr<AudioClip> LoadClip(const std::string& file, const std::string& name) override;
    int Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;

private:
    struct Voice {
        double start = 0.0;
        double length = 0.0;
        bool loop = false;
    };
    std::map<int, Voice> voices;
    int nextVoice = 1;
};

}  // namespace engine
