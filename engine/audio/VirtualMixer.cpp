#include "engine/audio/VirtualMixer.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Game time is a sum of frame steps; a clip of exactly N frames must end on frame N.
constexpr double TIME_EPSILON = 1e-7;
}  // namespace

std::shared_ptr<AudioClip> VirtualMixer::LoadClip(const std::string& file,
                                                  const std::string& name) {
    return AudioClip::LoadInfo(file, name);
}

int VirtualMixer::Play(const std::shared_ptr<AudioClip>& clip, bool loop, float) {
    if (!clip) {
        return -1;
    }
    // Finished voices are forgotten so a long session does not accumulate them.
    std::erase_if(voices, [this](const auto& entry) { return !IsPlaying(entry.first); });
    const int voice = nextVoice++;
    voices[voice] = Voice{Time::TimeSinceStartPrecise(), clip->Length(), loop};
    return voice;
}

void VirtualMixer::Stop(int voice) {
    voices.erase(voice);
}

bool VirtualMixer::IsPlaying(int voice) const {
    const auto found = voices.find(voice);
    if (found == voices.end()) {
        return false;
    }
    const Voice& v = found->second;
    return v.loop || Time::TimeSinceStartPrecise() + TIME_EPSILON < v.start + v.length;
}

void VirtualMixer::SetVolume(int, float) {}

}  // namespace engine
