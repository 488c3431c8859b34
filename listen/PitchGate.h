#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "listen/PitchEstimate.h"

namespace listen {

/// Decides, hop by hop, whether a clear note sounds, and at what pitch. Silence, room noise and
/// breath have no steady period, so they never pass: a hop counts only when it is loud enough
/// and the detector is confident, and a note is shown only once a few such hops in a row agree
/// (which also skips the unsteady attack of an onset). A shown note is held through short
/// gaps, released after a longer one, and its pitch is the mean of its latest hops.
class PitchGate {
public:
    /// Quieter windows are silence or room noise (dB below full scale, RMS).
    static constexpr double MIN_LEVEL_DB = -50.0;
    /// White noise stays below 0.2, a held note above 0.95.
    static constexpr double MIN_CONFIDENCE = 0.85;
    /// Below the lowest and above the highest recorder note, with room.
    static constexpr double MIN_HZ = 100.0;
    static constexpr double MAX_HZ = 4500.0;
    /// Agreeing hops before a note shows, hops (and seconds) of silence before it goes.
    static constexpr double SETTLE_SECONDS = 0.016;
    static constexpr double RELEASE_SECONDS = 0.08;
    /// The shown pitch averages this long, which steadies a player's vibrato a little.
    static constexpr double SMOOTH_SECONDS = 0.06;
    /// Hops within this of each other belong to one note.
    static constexpr double SAME_NOTE_CENTS = 60.0;
    /// Hops of a settling onset agree within this.
    static constexpr double SETTLE_SPREAD_CENTS = 30.0;

    /// Hop length of the estimates it will take, in seconds.
    explicit PitchGate(double hopSeconds);

    /// Takes the next hop's estimate; the frequency shown now, or nullopt for no note.
    std::optional<double> Take(const PitchEstimate& estimate);
    void Reset();

private:
    static bool IsClear(const PitchEstimate& estimate);
    double ShownCents() const;

    size_t settleHops;
    size_t releaseHops;
    size_t smoothHops;
    /// The shown note's latest hops, in cents above 1 Hz; empty while none is shown.
    std::deque<double> shown;
    /// A new note's agreeing hops while it settles.
    std::vector<double> settling;
    size_t quietHops = 0;
};

}  // namespace listen
