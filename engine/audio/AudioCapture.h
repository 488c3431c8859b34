#pragma once

#include <functional>
#include <span>
#include <string>

namespace engine {

/// A source of recorded sound: mono 32-bit float samples, delivered in blocks to one consumer
/// while it runs. The microphone delivers on the audio device's thread; a source paced by game
/// time delivers on the main thread inside Pump. Start, Stop and Pump are main-thread calls.
class AudioCapture {
public:
    /// Receives one block of samples. It may run on another thread than the one that started
    /// the source; the block is valid only during the call.
    using Consumer = std::function<void(std::span<const float> samples)>;

    virtual ~AudioCapture() = default;

    /// Starts delivering to `consumer`. False with the reason in `error` when there is no
    /// device (or file) to record from; nothing is delivered then. Starting a running source
    /// restarts it with the new consumer.
    virtual bool Start(Consumer consumer, std::string& error) = 0;
    /// Stops delivering and releases the device. When it returns the consumer is not running
    /// and will not be called again. Safe to call when stopped.
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;
    /// Samples per second of the delivered blocks; valid while running.
    virtual int SampleRate() const = 0;
    /// Delivers what is due by the frame clock, for sources paced by game time; the others
    /// deliver by themselves and do nothing here.
    virtual void Pump() {}

    /// The source the app records from. Never null: one without a device until a backend (or
    /// the command line) sets one.
    static AudioCapture& Current();
    /// Makes `capture` current (null: none). The caller keeps it alive while it is current.
    static void SetCurrent(AudioCapture* capture);
};

}  // namespace engine
