#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace bench {

/// Stands in as the current mixer for as long as it lives and passes every call on to the
/// mixer that was current before, noting the frame, the thread CPU clock and the clip of each
/// Play call: the moment a sound is asked for, whatever device (or virtual clock) plays it.
class RecordingMixer : public engine::AudioMixer {
public:
    struct PlayCall {
        long frame = 0;
        double cpuSeconds = 0.0;  ///< ThreadCpuClock at the call
        std::string clip;
    };

    RecordingMixer();
    ~RecordingMixer() override;
    RecordingMixer(const RecordingMixer&) = delete;
    RecordingMixer& operator=(const RecordingMixer&) = delete;

    std::shared_ptr<engine::AudioClip> LoadClip(const std::string& file,
                                                const std::string& name) override;
    int Play(const std::shared_ptr<engine::AudioClip>& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;

    /// Every Play call since the start or the last Clear, in order.
    const std::vector<PlayCall>& Plays() const { return plays; }
    void Clear() { plays.clear(); }

private:
    engine::AudioMixer& inner;
    std::vector<PlayCall> plays;
};

}  // namespace bench
