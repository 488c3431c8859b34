#include "listen/PitchGate.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace listen {

namespace {
double CentsOf(double frequency) {
    return 1200.0 * std::log2(frequency);
}
size_t HopsIn(double seconds, double hopSeconds) {
    return std::max<size_t>(1, static_cast<size_t>(std::lround(seconds / hopSeconds)));
}
}  // namespace

PitchGate::PitchGate(double hopSeconds)
    : settleHops(HopsIn(SETTLE_SECONDS, hopSeconds)),
      releaseHops(HopsIn(RELEASE_SECONDS, hopSeconds)),
      smoothHops(HopsIn(SMOOTH_SECONDS, hopSeconds)) {}

void PitchGate::Reset() {
    shown.clear();
    settling.clear();
    quietHops = 0;
}

bool PitchGate::IsClear(const PitchEstimate& estimate) {
    return estimate.levelDb >= MIN_LEVEL_DB && estimate.confidence >= MIN_CONFIDENCE &&
           estimate.frequency >= MIN_HZ && estimate.frequency <= MAX_HZ;
}

double PitchGate::ShownCents() const {
    return std::accumulate(shown.begin(), shown.end(), 0.0) / static_cast<double>(shown.size());
}

std::optional<double> PitchGate::Take(const PitchEstimate& estimate) {
    if (!IsClear(estimate)) {
        settling.clear();
        if (!shown.empty() && ++quietHops >= releaseHops) {
            shown.clear();
        }
    } else {
        quietHops = 0;
        const double cents = CentsOf(estimate.frequency);
        if (!shown.empty() && std::abs(cents - ShownCents()) <= SAME_NOTE_CENTS) {
            settling.clear();
            shown.push_back(cents);
            if (shown.size() > smoothHops) {
                shown.pop_front();
            }
        } else {
            if (!settling.empty() && std::abs(cents - settling.back()) > SETTLE_SPREAD_CENTS) {
                settling.clear();
            }
            settling.push_back(cents);
            if (settling.size() >= settleHops) {
                shown.assign(settling.begin(), settling.end());
                settling.clear();
            }
        }
    }
    if (shown.empty()) {
        return std::nullopt;
    }
    return std::exp2(ShownCents() / 1200.0);
}

}  // namespace listen
