#include "tools/sounds/TuningCurve.h"

#include <algorithm>

namespace sounds {

TuningCurve::TuningCurve(int frames, double cents)
    : cents(static_cast<std::size_t>(std::max(frames, 0) / STEP_FRAMES + 2), cents) {}

double TuningCurve::CentsAt(int frame) const {
    const int clamped = std::clamp(frame, 0, FrameOf(cents.size() - 1));
    const auto point = static_cast<std::size_t>(clamped / STEP_FRAMES);
    if (point + 1 >= cents.size()) {
        return cents.back();
    }
    const double fraction = static_cast<double>(clamped - FrameOf(point)) / STEP_FRAMES;
    return cents[point] + fraction * (cents[point + 1] - cents[point]);
}

void TuningCurve::Correct(std::span<const std::optional<double>> deviationCents) {
    const std::size_t count = std::min(cents.size(), deviationCents.size());
    for (std::size_t point = 0; point < count; ++point) {
        if (deviationCents[point]) {
            cents[point] -= *deviationCents[point];
        }
    }
}

}  // namespace sounds
