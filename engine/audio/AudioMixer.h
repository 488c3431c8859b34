#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioClip;

/// Plays clips on voices. A voice id identifies one playback; it stops being "playing" when
/// its clip ends (unless looped) or it is stopped. Main thread only.
class AudioMixer {
public:
    virtual ~AudioMixer() = default;

    /// Loads a clip file; null with a warning when it cannot be read.
    virtual std::shared_ptr<AudioClip> LoadClip(const std::string& file,
                                                const std::string& name) = 0;
    /// Starts the clip from its beginning; returns the voice id, or -1 when it cannot play.
    virtual int Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetVolume(int voice, float volume) = 0;

    /// The mixer sources play on. Never null: a silent virtual mixer until a backend sets one.
    static AudioMixer& Current();
    static void SetCurrent(AudioMixer* mixer);
};

}  // namespace engine
