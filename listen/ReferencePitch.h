#pragma once

#include <array>
#include <string_view>

namespace listen {

/// The choices of A4's pitch a learner can tune to, and the one stored in the preferences.
class ReferencePitch {
public:
    static constexpr std::string_view PREFS_KEY = "LISTEN_REFERENCE_PITCH";
    static constexpr int DEFAULT_HZ = 440;
    /// Baroque pitch, classical pitch, modern pitch and two orchestras' higher ones.
    static constexpr std::array<int, 5> CHOICES = {415, 430, 440, 442, 443};

    /// The stored choice; DEFAULT_HZ (with a warning) when the stored value is not a choice.
    static int Stored();
    /// Stores a choice and saves the preferences.
    static void Store(int hz);
    /// The choice after `hz`, wrapping round; DEFAULT_HZ for a value that is no choice.
    static int Next(int hz);
    static bool IsChoice(int hz);
};

}  // namespace listen
