#include "engine/audio/SoundFileCapture.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/Time.h"

namespace engine {

namespace {
/// How often the real-time feeder hands on what is due: about a microphone's block.
constexpr std::chrono::milliseconds FEED_PERIOD{10};
/// Silence after the end goes out in blocks of this many samples at most.
constexpr size_t SILENCE_BLOCK = 4096;

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

SoundFileCapture::SoundFileCapture(std::filesystem::path file, Pacing pacing)
    : file(std::move(file)), pacing(pacing) {}

SoundFileCapture::~SoundFileCapture() {
    Stop();
}

bool SoundFileCapture::Start(Consumer newConsumer, std::string& error) {
    Stop();
    auto read = SoundFile::Read(file, error);
    if (!read) {
        return false;
    }
    sound = std::move(*read);
    consumer = std::move(newConsumer);
    delivered = 0;
    running = true;
    if (pacing == Pacing::GameTime) {
        startedAt = Time::TimeSinceStartPrecise();
    } else {
        startedAt = SteadySeconds();
        feeder = std::thread([this] { RunRealTime(); });
    }
    return true;
}

void SoundFileCapture::Stop() {
    running = false;
    if (feeder.joinable()) {
        feeder.join();
    }
    consumer = nullptr;
}

void SoundFileCapture::Pump() {
    if (running && pacing == Pacing::GameTime) {
        DeliverUntil(Time::TimeSinceStartPrecise() - startedAt);
    }
}

void SoundFileCapture::RunRealTime() {
    while (running) {
        std::this_thread::sleep_for(FEED_PERIOD);
        DeliverUntil(SteadySeconds() - startedAt);
    }
}

void SoundFileCapture::DeliverUntil(double elapsedSeconds) {
    const size_t due = static_cast<size_t>(std::max(0.0, elapsedSeconds) * sound.sampleRate);
    if (due > delivered && delivered < sound.samples.size()) {
        const size_t end = std::min(due, sound.samples.size());
        consumer(std::span<const float>(sound.samples).subspan(delivered, end - delivered));
        delivered = end;
    }
    static const std::vector<float> silence(SILENCE_BLOCK, 0.0f);
    while (due > delivered) {
        const size_t count = std::min(due - delivered, SILENCE_BLOCK);
        consumer(std::span<const float>(silence.data(), count));
        delivered += count;
    }
}

}  // namespace engine
