#pragma once

#include <string>

#include "engine/audio/AudioCapture.h"

namespace engine {

/// A capture without a device: it never starts, and says why. Headless runs record through it
/// unless a file is given.
class NullCapture : public AudioCapture {
public:
    explicit NullCapture(std::string reason) : reason(std::move(reason)) {}

    bool Start(Consumer, std::string& error) override {
        error = reason;
        return false;
    }
    void Stop() override {}
    bool IsRunning() const override { return false; }
    int SampleRate() const override { return 0; }

private:
    std::string reason;
};

}  // namespace engine
