#include "listen/PitchTracker.h"

#include <cmath>

#include "listen/NotePitch.h"

namespace listen {

PitchTracker::PitchTracker(double referenceHz) : referenceHz(referenceHz) {}

void PitchTracker::SetChangeNotifier(std::function<void()> newNotifier) {
    notifier = std::move(newNotifier);
}

void PitchTracker::Reset() {
    if (gate) {
        gate->Reset();
    }
    detector.reset();
    fed = 0;
    matchingSince = -1;
    announcedAt = -1;
    announcementDue = false;
    std::lock_guard guard(lock);
    current = Hearing{};
}

void PitchTracker::Feed(std::span<const float> samples, int sampleRate) {
    if (sampleRate <= 0) {
        return;
    }
    if (!detector || detector->SampleRate() != sampleRate) {
        detector = std::make_unique<PitchDetector>(sampleRate);
        gate.emplace(static_cast<double>(detector->Hop()) / sampleRate);
    }
    detector->Feed(samples, [this](const PitchEstimate& estimate) { Take(estimate); });
}

void PitchTracker::Take(const PitchEstimate& estimate) {
    fed += detector->Hop();
    Hearing hearing;
    if (const std::optional<double> frequency = gate->Take(estimate)) {
        const NotePitch::Nearest nearest = NotePitch::NearestNote(*frequency, referenceHz);
        hearing.heard = true;
        hearing.midi = nearest.midi;
        hearing.cents = nearest.cents;
        hearing.frequency = *frequency;
    }
    hearing.matched = UpdateMatch(hearing);
    bool changed = false;
    {
        std::lock_guard guard(lock);
        changed = !hearing.SameAsShown(current);
        current = hearing;
    }
    Announce(changed);
}

void PitchTracker::Announce(bool changed) {
    announcementDue = announcementDue || changed;
    const double interval = detector->SampleRate() / MAX_ANNOUNCEMENTS_PER_SECOND;
    if (!announcementDue ||
        (announcedAt >= 0 && static_cast<double>(fed - announcedAt) < interval)) {
        return;
    }
    announcementDue = false;
    announcedAt = fed;
    if (notifier) {
        notifier();
    }
}

bool PitchTracker::UpdateMatch(const Hearing& hearing) {
    const bool inTune =
        hearing.heard && hearing.midi == target && std::abs(hearing.cents) <= MATCH_CENTS;
    if (!inTune) {
        matchingSince = -1;
        return false;
    }
    if (matchingSince < 0) {
        matchingSince = fed;
    }
    return static_cast<double>(fed - matchingSince) >= MATCH_SECONDS * detector->SampleRate();
}

Hearing PitchTracker::Current() const {
    std::lock_guard guard(lock);
    return current;
}

}  // namespace listen
