#pragma once

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace listen::test {

constexpr int RATE = 48000;

inline std::vector<float> Sine(double hz, double seconds, double amplitude = 0.5, int rate = RATE) {
    std::vector<float> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] =
            static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * i / rate));
    }
    return samples;
}

/// Gaussian white noise whose RMS is `dbfs` below full scale.
inline std::vector<float> WhiteNoise(double dbfs, double seconds, unsigned seed = 7) {
    std::mt19937 generator(seed);
    std::normal_distribution<float> normal(0.0f, static_cast<float>(std::pow(10.0, dbfs / 20.0)));
    std::vector<float> samples(static_cast<size_t>(seconds * RATE));
    for (float& sample : samples) {
        sample = normal(generator);
    }
    return samples;
}

inline std::vector<float> Silence(double seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * RATE), 0.0f);
}

inline std::vector<float> Joined(std::vector<float> first, const std::vector<float>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace listen::test
