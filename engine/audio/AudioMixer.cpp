#include "engine/audio/AudioMixer.h"

#include "engine/audio/VirtualMixer.h"

namespace engine {

namespace {
AudioMixer*& CurrentMixer() {
    static AudioMixer* mixer = nullptr;
    return mixer;
}
}  // namespace

AudioMixer& AudioMixer::Current() {
    static VirtualMixer silent;
    return CurrentMixer() ? *CurrentMixer() : silent;
}

void AudioMixer::SetCurrent(AudioMixer* mixer) {
    CurrentMixer() = mixer;
}

}  // namespace engine
