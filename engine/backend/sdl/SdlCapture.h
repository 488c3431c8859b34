#pragma once

#include <cstdint>

#include "engine/audio/AudioCapture.h"

namespace engine {

/// The default recording device through SDL's audio capture: mono, 32-bit float, 48 kHz asked
/// for, and whatever the device gives converted to that by SDL. Blocks arrive on SDL's audio
/// thread. Works with every SDL audio driver that records, the disk driver included.
class SdlCapture : public AudioCapture {
public:
    static constexpr int FREQUENCY = 48000;
    static constexpr int BUFFER_FRAMES = 512;

    SdlCapture() = default;
    ~SdlCapture() override;
    SdlCapture(const SdlCapture&) = delete;
    SdlCapture& operator=(const SdlCapture&) = delete;

    bool Start(Consumer consumer, std::string& error) override;
    void Stop() override;
    bool IsRunning() const override { return device != 0; }
    int SampleRate() const override { return FREQUENCY; }

private:
    static void Deliver(void* self, std::uint8_t* stream, int length);

    std::uint32_t device = 0;
    bool subsystemStarted = false;
    Consumer consumer;
};

}  // namespace engine
