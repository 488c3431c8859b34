#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>

#include "listen/Hearing.h"
#include "listen/PitchDetector.h"
#include "listen/PitchGate.h"

namespace listen {

/// Turns recorded sound into what a learner wants to know: the note heard, how far from it in
/// cents against the reference pitch, and whether it has been the target note, in tune, long
/// enough. Feed runs on the recording thread; the other calls are safe from any thread. Times
/// are counted in samples fed, so a file gives the same answers however fast it is fed.
class PitchTracker {
public:
    static constexpr double MATCH_CENTS = 25.0;
    static constexpr double MATCH_SECONDS = 0.3;
    /// A new note, its end and a match are announced at once; a change of cents alone at most
    /// this often (each announcement redraws a windowed screen), one held back as soon as the
    /// interval has passed.
    static constexpr double MAX_CENTS_ANNOUNCEMENTS_PER_SECOND = 10.0;

    explicit PitchTracker(double referenceHz);

    /// The pitch of A4 that notes and cents are measured against.
    void SetReference(double hz) { referenceHz = hz; }
    double Reference() const { return referenceHz; }
    /// The note to match (MIDI number), or none.
    void SetTarget(std::optional<int> midi) { target = midi.value_or(NO_TARGET); }
    /// Called on the feeding thread when Current() changed as shown (SameAsShown): at once for
    /// a change of note or match, at most MAX_CENTS_ANNOUNCEMENTS_PER_SECOND times a second of
    /// sound for cents alone.
    void SetChangeNotifier(std::function<void()> notifier);

    /// Analyses the next samples, recorded at `sampleRate`; a new rate starts afresh.
    void Feed(std::span<const float> samples, int sampleRate);
    /// Forgets what was heard (a new recording starts).
    void Reset();
    Hearing Current() const;
    /// Samples fed since the last Reset (benchmarks and tests).
    long long SamplesFed() const { return fed; }

private:
    static constexpr int NO_TARGET = -1;

    void Take(const PitchEstimate& estimate);
    /// Whether the hearing is the target in tune, and since when (in samples fed).
    bool UpdateMatch(const Hearing& hearing);
    void Announce(bool noteChanged, bool centsChanged);

    std::atomic<double> referenceHz;
    std::atomic<int> target{NO_TARGET};
    std::function<void()> notifier;
    std::unique_ptr<PitchDetector> detector;
    std::optional<PitchGate> gate;
    std::atomic<long long> fed{0};
    long long matchingSince = -1;
    long long announcedAt = -1;
    bool announcementDue = false;
    mutable std::mutex lock;
    Hearing current;
};

}  // namespace listen
