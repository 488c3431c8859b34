#pragma once

#include <cstdint>
#include <functional>

#include "packages/rateprompt/RateBoxConditions.h"
#include "packages/rateprompt/RateBoxStatistics.h"

namespace rateprompt {

/// The first condition that keeps the dialog away, or None when it may be shown.
enum class RateBlock {
    None,
    Rated,
    Rejected,
    TooFewSessions,
    TooFewCustomEvents,
    TooSoonAfterInstall,
    TooSoonAfterLaunch,
    Postponed,
    NoConnection
};

/// The display decision, free of clocks and files.
class RateConditions {
public:
    /// Checks in a fixed order: answers, counts, delays, postponement cooldown, and the
    /// connection last, so `isConnected` is asked only when it alone decides.
    static RateBlock Check(const RateBoxConditions& conditions, const RateBoxStatistics& statistics,
                           std::int64_t now, const std::function<bool()>& isConnected);
    /// A short reason for the log ("too few sessions").
    static const char* Describe(RateBlock block);
};

}  // namespace rateprompt
