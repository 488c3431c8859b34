#pragma once

#include <optional>
#include <span>
#include <vector>

namespace sounds {

/// Finds the fundamental frequency of a steady, pitched sound.
///
/// A cumulative-mean-normalised difference function picks the period: it takes the first
/// clear dip, so a strong second or third harmonic does not pass for the fundamental and a
/// multiple of the period is not mistaken for it either. Hann-windowed DFT searches around
/// that period, over ever longer windows, then refine the frequency to a fraction of a cent.
class PitchEstimator {
public:
    /// The fundamental in Hz of the samples, searched between minHz and maxHz, or nullopt when
    /// the samples are too short, silent or carry no clear period in that range.
    static std::optional<double> Fundamental(std::span<const float> samples, int sampleRate,
                                             double minHz, double maxHz);

    /// The frequency in Hz of the strongest partial within spanCents of expectedHz: the peak of
    /// a windowed DFT, which follows a known note through windows of a few periods where the
    /// period search would need many. Nullopt when the samples are silent or shorter than two
    /// periods of expectedHz.
    static std::optional<double> PartialNear(std::span<const float> samples, int sampleRate,
                                             double expectedHz, double spanCents);

    /// The fewest samples Fundamental searches down to minHz with.
    static std::size_t MinimumSamples(int sampleRate, double minHz);

    /// Signed distance in cents from reference to frequency.
    static double Cents(double frequency, double reference);

private:
    static std::optional<double> CoarsePeriod(std::span<const float> samples, int minLag,
                                              int maxLag);
    static double RefinedFrequency(std::span<const float> samples, int sampleRate, double coarseHz);
    static std::vector<float> HannWindowed(std::span<const float> samples, std::size_t length);
    static double PeakNear(std::span<const float> windowed, int sampleRate, double centreHz,
                           double spanHz, double stepHz);
    static double Magnitude(std::span<const float> windowed, int sampleRate, double frequency);
};

}  // namespace sounds
