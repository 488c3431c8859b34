#pragma once

namespace listen {

/// What the detector makes of one hop of sound.
struct PitchEstimate {
    /// Hz; 0 when the detector found no period.
    double frequency = 0.0;
    /// The detector's confidence in the period, 0 to 1.
    double confidence = 0.0;
    /// Loudness of the analysis window in dB below full scale (RMS).
    double levelDb = -200.0;
};

}  // namespace listen
