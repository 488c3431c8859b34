#include "engine/backend/sdl/SdlCapture.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

SdlCapture::~SdlCapture() {
    Stop();
}

bool SdlCapture::Start(Consumer newConsumer, std::string& error) {
    Stop();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio input: ") + SDL_GetError();
        return false;
    }
    subsystemStarted = true;
    consumer = std::move(newConsumer);
    SDL_AudioSpec wanted{};
    wanted.freq = FREQUENCY;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = BUFFER_FRAMES;
    wanted.callback = &SdlCapture::Deliver;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts whatever the device records into exactly this format.
    device = SDL_OpenAudioDevice(nullptr, 1, &wanted, &obtained, 0);
    if (device == 0) {
        error = std::string("no microphone could be opened: ") + SDL_GetError();
        Stop();
        return false;
    }
    SDL_PauseAudioDevice(device, 0);
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info(std::string("recording from the default input of the ") + (driver ? driver : "?") +
              " audio driver");
    return true;
}

void SdlCapture::Stop() {
    if (device != 0) {
        // Waits for a running callback, so the consumer is idle once this returns.
        SDL_CloseAudioDevice(device);
        device = 0;
    }
    if (subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted = false;
    }
    consumer = nullptr;
}

void SdlCapture::Deliver(void* self, std::uint8_t* stream, int length) {
    auto& capture = *static_cast<SdlCapture*>(self);
    const auto* samples = reinterpret_cast<const float*>(stream);
    capture.consumer(std::span<const float>(samples, static_cast<size_t>(length) / sizeof(float)));
}

}  // namespace engine
