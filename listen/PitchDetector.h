#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "listen/PitchEstimate.h"

namespace listen {

/// aubio's YIN pitch detector (the FFT form, "yinfast") over a window of about 21 ms that
/// moves a quarter window at a time. Samples come in blocks of any size; every completed hop
/// gives one estimate. Not thread-safe: one feeding thread at a time.
class PitchDetector {
public:
    using EstimateHandler = std::function<void(const PitchEstimate&)>;

    explicit PitchDetector(int sampleRate);
    ~PitchDetector();
    PitchDetector(const PitchDetector&) = delete;
    PitchDetector& operator=(const PitchDetector&) = delete;

    int SampleRate() const { return sampleRate; }
    /// Samples per hop: the spacing of the estimates.
    unsigned Hop() const { return hop; }
    unsigned Window() const { return window; }

    /// Analyses the samples; calls `handler` once per completed hop, in order.
    void Feed(std::span<const float> samples, const EstimateHandler& handler);

private:
    PitchEstimate Analyse();

    int sampleRate;
    unsigned window;
    unsigned hop;
    /// aubio's objects.
    struct Aubio;
    std::unique_ptr<Aubio> aubio;
    unsigned filled = 0;
    /// The latest window, for its level; a ring written at recentAt.
    std::vector<float> recent;
    size_t recentAt = 0;
};

}  // namespace listen
