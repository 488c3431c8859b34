#include "tools/sounds/PitchEstimator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace sounds {

namespace {
// A dip of the normalised difference below this counts as a period; the recorder's
// steady tone reaches a few hundredths, noise stays near 1.
constexpr double PERIOD_THRESHOLD = 0.15;
// Above this even the deepest dip is no period at all.
constexpr double APERIODIC_LIMIT = 0.4;
// The coarse period is good to a fraction of a percent even for periods of a dozen samples;
// the first DFT stage searches comfortably more than that.
constexpr double COARSE_UNCERTAINTY = 0.015;
constexpr double STEPS_PER_BIN = 4.0;
constexpr std::size_t WINDOW_GROWTH = 4;
// The period search looks at this many samples at most: plenty of periods of any tone in
// range, and it keeps the quadratic cost of the difference function small.
constexpr std::size_t PERIOD_WINDOW = 4096;
}  // namespace

std::optional<double> PitchEstimator::Fundamental(std::span<const float> samples, int sampleRate,
                                                  double minHz, double maxHz) {
    if (sampleRate <= 0 || minHz <= 0.0 || maxHz <= minHz) {
        return std::nullopt;
    }
    const int minLag = std::max(2, static_cast<int>(std::floor(sampleRate / maxHz)));
    const int maxLag = static_cast<int>(std::ceil(sampleRate / minHz));
    if (samples.size() < MinimumSamples(sampleRate, minHz)) {
        return std::nullopt;
    }
    const std::optional<double> period = CoarsePeriod(samples, minLag, maxLag);
    if (!period) {
        return std::nullopt;
    }
    return RefinedFrequency(samples, sampleRate, sampleRate / *period);
}

std::optional<double> PitchEstimator::PartialNear(std::span<const float> samples, int sampleRate,
                                                  double expectedHz, double spanCents) {
    if (sampleRate <= 0 || expectedHz <= 0.0 || spanCents <= 0.0 ||
        static_cast<double>(samples.size()) < 2.0 * sampleRate / expectedHz) {
        return std::nullopt;
    }
    if (std::all_of(samples.begin(), samples.end(), [](float sample) { return sample == 0.0f; })) {
        return std::nullopt;
    }
    const std::vector<float> windowed = HannWindowed(samples, samples.size());
    const double binHz = static_cast<double>(sampleRate) / static_cast<double>(samples.size());
    const double spanHz = expectedHz * (std::exp2(spanCents / 1200.0) - 1.0);
    return PeakNear(windowed, sampleRate, expectedHz, spanHz,
                    std::min(spanHz, binHz) / STEPS_PER_BIN);
}

std::size_t PitchEstimator::MinimumSamples(int sampleRate, double minHz) {
    // The difference function compares a window with itself one period later; it needs a few
    // periods of the lowest frequency to be meaningful.
    return 4 * static_cast<std::size_t>(std::ceil(sampleRate / minHz));
}

double PitchEstimator::Cents(double frequency, double reference) {
    return 1200.0 * std::log2(frequency / reference);
}

std::optional<double> PitchEstimator::CoarsePeriod(std::span<const float> samples, int minLag,
                                                   int maxLag) {
    const std::size_t window =
        std::min(PERIOD_WINDOW, samples.size() - static_cast<std::size_t>(maxLag) - 1);
    std::vector<double> normalised(static_cast<std::size_t>(maxLag) + 2, 1.0);
    double runningSum = 0.0;
    for (int lag = 1; lag <= maxLag + 1; ++lag) {
        double difference = 0.0;
        for (std::size_t i = 0; i < window; ++i) {
            const double delta = samples[i] - samples[i + static_cast<std::size_t>(lag)];
            difference += delta * delta;
        }
        runningSum += difference;
        normalised[lag] = runningSum > 0.0 ? difference * lag / runningSum : 1.0;
    }
    if (runningSum <= 0.0) {
        return std::nullopt;  // silence
    }

    int chosen = -1;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        if (normalised[lag] < PERIOD_THRESHOLD) {
            while (lag < maxLag && normalised[lag + 1] < normalised[lag]) {
                ++lag;
            }
            chosen = lag;
            break;
        }
    }
    if (chosen < 0) {
        const auto deepest =
            std::min_element(normalised.begin() + minLag, normalised.begin() + maxLag + 1);
        if (*deepest > APERIODIC_LIMIT) {
            return std::nullopt;
        }
        chosen = static_cast<int>(deepest - normalised.begin());
    }

    // A parabola through the dip and its neighbours places the period between samples.
    const double before = normalised[chosen - 1];
    const double at = normalised[chosen];
    const double after = normalised[chosen + 1];
    const double curvature = before - 2.0 * at + after;
    const double offset = curvature > 0.0 ? 0.5 * (before - after) / curvature : 0.0;
    return chosen + std::clamp(offset, -0.5, 0.5);
}

double PitchEstimator::RefinedFrequency(std::span<const float> samples, int sampleRate,
                                        double coarseHz) {
    // The DFT peak only refines what lies inside the window's main lobe (two bins either side),
    // and a long window's bins are narrow. So the window grows stage by stage, each stage
    // searching the uncertainty the previous one left, until it spans all the samples.
    double frequency = coarseHz;
    double uncertaintyHz = COARSE_UNCERTAINTY * coarseHz;
    std::size_t length =
        std::min(samples.size(), static_cast<std::size_t>(sampleRate / uncertaintyHz));
    while (true) {
        const std::vector<float> windowed = HannWindowed(samples, length);
        const double binHz = static_cast<double>(sampleRate) / static_cast<double>(length);
        const double step = std::min(uncertaintyHz, binHz) / STEPS_PER_BIN;
        frequency = PeakNear(windowed, sampleRate, frequency, uncertaintyHz, step);
        if (length == samples.size()) {
            return frequency;
        }
        uncertaintyHz = step;
        length = std::min(samples.size(), length * WINDOW_GROWTH);
    }
}

std::vector<float> PitchEstimator::HannWindowed(std::span<const float> samples,
                                                std::size_t length) {
    // The middle of the samples, where a held note is steadiest.
    const std::size_t start = (samples.size() - length) / 2;
    std::vector<float> windowed(samples.begin() + static_cast<std::ptrdiff_t>(start),
                                samples.begin() + static_cast<std::ptrdiff_t>(start + length));
    const double n = static_cast<double>(length);
    for (std::size_t i = 0; i < length; ++i) {
        windowed[i] *= static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / n));
    }
    return windowed;
}

double PitchEstimator::PeakNear(std::span<const float> windowed, int sampleRate, double centreHz,
                                double spanHz, double stepHz) {
    const int steps = static_cast<int>(std::ceil(spanHz / stepHz));
    double bestHz = centreHz;
    double bestMagnitude = -1.0;
    for (int i = -steps; i <= steps; ++i) {
        const double candidate = centreHz + i * stepHz;
        const double magnitude = Magnitude(windowed, sampleRate, candidate);
        if (magnitude > bestMagnitude) {
            bestMagnitude = magnitude;
            bestHz = candidate;
        }
    }
    // Near its top the main lobe of a Hann window is close to a parabola in log magnitude.
    const double below = std::log(Magnitude(windowed, sampleRate, bestHz - stepHz));
    const double at = std::log(bestMagnitude);
    const double above = std::log(Magnitude(windowed, sampleRate, bestHz + stepHz));
    const double curvature = below - 2.0 * at + above;
    const double offset = curvature < 0.0 ? 0.5 * (below - above) / curvature : 0.0;
    return bestHz + std::clamp(offset, -1.0, 1.0) * stepHz;
}

double PitchEstimator::Magnitude(std::span<const float> windowed, int sampleRate,
                                 double frequency) {
    // Goertzel's recurrence: one multiply per sample for one DFT bin at any frequency.
    const double omega = 2.0 * std::numbers::pi * frequency / sampleRate;
    const double coefficient = 2.0 * std::cos(omega);
    double previous = 0.0;
    double beforePrevious = 0.0;
    for (const float sample : windowed) {
        const double current = sample + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    const double power = previous * previous + beforePrevious * beforePrevious -
                         coefficient * previous * beforePrevious;
    return std::sqrt(std::max(power, 1e-300));
}

}  // namespace sounds
