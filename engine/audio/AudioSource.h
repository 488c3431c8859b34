#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

/// Plays one clip at a time on the current mixer, with a loop flag, a volume (0–1) and mute.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;

    /// Plays `clip` from its beginning, replacing what this source was playing.
    void Play();
    void Stop();
    bool IsPlaying() const;
    float Volume() const { return volume; }
    void SetVolume(float value);
    bool Mute() const { return mute; }
    void SetMute(bool value);

    void DumpFields(nlohmann::json& out) const override;

protected:
    void OnDestroy() override { Stop(); }

private:
    float EffectiveVolume() const { return mute ? 0.0f : volume; }

    float volume = 1.0f;
    bool mute = false;
    int voice = -1;
};

}  // namespace engine
