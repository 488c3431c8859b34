#pragma once

#include <cstdint>

namespace rateprompt {

/// When the dialog may be shown. Delays are whole seconds; a zero delay or count is no
/// condition at all.
struct RateBoxConditions {
    int minSessions = 0;
    int minCustomEvents = 0;
    std::int64_t delayAfterInstallSeconds = 0;
    std::int64_t delayAfterLaunchSeconds = 0;
    std::int64_t postponeCooldownSeconds = 0;
    bool requiresInternet = false;
};

}  // namespace rateprompt
