#include "bench/RecordingMixer.h"

#include "bench/ThreadCpuClock.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace bench {

RecordingMixer::RecordingMixer() : inner(engine::AudioMixer::Current()) {
    engine::AudioMixer::SetCurrent(this);
}

RecordingMixer::~RecordingMixer() {
    // Sources stopped after this (at unload) must reach the mixer their voices live on.
    engine::AudioMixer::SetCurrent(&inner);
}

std::shared_ptr<engine::AudioClip> RecordingMixer::LoadClip(const std::string& file,
                                                            const std::string& name) {
    return inner.LoadClip(file, name);
}

int RecordingMixer::Play(const std::shared_ptr<engine::AudioClip>& clip, bool loop, float volume) {
    plays.push_back(PlayCall{engine::Time::FrameCount(), ThreadCpuClock::Seconds(),
                             clip ? clip->Name() : std::string()});
    return inner.Play(clip, loop, volume);
}

void RecordingMixer::Stop(int voice) {
    inner.Stop(voice);
}

bool RecordingMixer::IsPlaying(int voice) const {
    return inner.IsPlaying(voice);
}

void RecordingMixer::SetVolume(int voice, float volume) {
    inner.SetVolume(voice, volume);
}

}  // namespace bench
