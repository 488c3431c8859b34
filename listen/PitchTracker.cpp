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
    bool noteChanged = false;
    bool centsChanged = false;
    {
        std::lock_guard guard(lock);
        noteChanged = !hearing.SameNote(current);
        centsChanged = !hearing.SameAsShown(current);
        current = hearing;
    }
    Announce(noteChanged, centsChanged);
}

void PitchTracker::Announce(bool noteChanged, bool centsChanged) {
    announcementDue = announcementDue || centsChanged;
    const double interval = detector->SampleRate() / MAX_CENTS_ANNOUNCEMENTS_PER_SECOND;
    const bool intervalPassed =
        announcedAt < 0 || static_cast<double>(fed - announcedAt) >= interval;
    if (!announcementDue || (!noteChanged && !intervalPassed)) {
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
