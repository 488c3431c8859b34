#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace sounds {

/// A pitch offset in cents that changes over a render: one value every STEP_FRAMES frames,
/// read in between along a straight line. The renderer plays a note through it to hold the
/// note at one pitch where the font's sample drifts (a sharp attack, a wavering loop).
class TuningCurve {
public:
    static constexpr int STEP_FRAMES = 240;

    /// A curve at cents throughout, covering frames frames.
    TuningCurve(int frames, double cents);

    std::size_t Points() const { return cents.size(); }
    static int FrameOf(std::size_t point) { return static_cast<int>(point) * STEP_FRAMES; }

    double CentsAt(int frame) const;

    /// Takes off each point the deviation measured there on a render made through this curve;
    /// a point without a measurement keeps its value.
    void Correct(std::span<const std::optional<double>> deviationCents);

private:
    std::vector<double> cents;
};

}  // namespace sounds
