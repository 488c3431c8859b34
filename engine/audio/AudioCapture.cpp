#include "engine/audio/AudioCapture.h"

#include "engine/audio/NullCapture.h"

namespace engine {

namespace {
AudioCapture*& CurrentCapture() {
    static AudioCapture* capture = nullptr;
    return capture;
}
}  // namespace

AudioCapture& AudioCapture::Current() {
    static NullCapture none("no audio input device");
    return CurrentCapture() ? *CurrentCapture() : none;
}

void AudioCapture::SetCurrent(AudioCapture* capture) {
    CurrentCapture() = capture;
}

}  // namespace engine
