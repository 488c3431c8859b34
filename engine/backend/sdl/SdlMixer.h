#pragma once

#include <map>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/VirtualMixer.h"

namespace engine {

/// SDL_mixer on the audio device: 48 kHz, mono, 16-bit, 512-frame buffer, one mixer channel per
/// voice (channels are added when all are busy). When no device opens it warns once and keeps
/// time on a virtual clock, so the app runs silent but behaves the same.
class SdlMixer : public AudioMixer {
public:
    static constexpr int FREQUENCY = 48000;
    static constexpr int BUFFER_FRAMES = 512;

    SdlMixer();
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    bool HasDevice() const { return deviceOpen; }

    std::shared_ptr<AudioClip> LoadClip(const std::string& file, const std::string& name) override;
    int Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;

private:
    struct Voice {
        int channel = -1;
        std::shared_ptr<AudioClip> clip;
    };
    int FreeChannel();

    bool deviceOpen = false;
    VirtualMixer fallback;
    std::map<int, Voice> voices;
    std::vector<int> channelVoice;
    int nextVoice = 1;
};

}  // namespace engine
