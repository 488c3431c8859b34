#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/audio/AudioCapture.h"
#include "engine/audio/SoundFile.h"

namespace engine {

/// Records from a sound file (SoundFile) instead of a microphone, so that what the app hears is
/// repeatable: each start plays the file from its beginning, then silence. Paced by game time
/// (headless runs: Pump delivers what the frame clock has reached, on the main thread) or by the
/// real clock (windowed runs: a thread of its own delivers every few milliseconds).
class SoundFileCapture : public AudioCapture {
public:
    enum class Pacing { GameTime, RealTime };

    SoundFileCapture(std::filesystem::path file, Pacing pacing);
    ~SoundFileCapture() override;
    SoundFileCapture(const SoundFileCapture&) = delete;
    SoundFileCapture& operator=(const SoundFileCapture&) = delete;

    /// Reads the file at each start, so a file written meanwhile is heard as it is now.
    bool Start(Consumer consumer, std::string& error) override;
    void Stop() override;
    bool IsRunning() const override { return running; }
    int SampleRate() const override { return sound.sampleRate; }
    void Pump() override;

private:
    /// Hands the consumer every sample due by `elapsedSeconds` after the start.
    void DeliverUntil(double elapsedSeconds);
    void RunRealTime();

    std::filesystem::path file;
    Pacing pacing;
    SoundFile sound;
    Consumer consumer;
    std::atomic<bool> running{false};
    double startedAt = 0.0;
    size_t delivered = 0;
    std::thread feeder;
};

}  // namespace engine
