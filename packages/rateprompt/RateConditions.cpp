#include "packages/rateprompt/RateConditions.h"

namespace rateprompt {

namespace {
// A stored time ahead of the clock (turned back) never satisfies a delay.
bool Elapsed(std::int64_t since, std::int64_t now, std::int64_t delay) {
    return delay <= 0 || now - since >= delay;
}
}  // namespace

RateBlock RateConditions::Check(const RateBoxConditions& conditions,
                                const RateBoxStatistics& statistics, std::int64_t now,
                                const std::function<bool()>& isConnected) {
    if (statistics.rated) {
        return RateBlock::Rated;
    }
    if (statistics.rejected) {
        return RateBlock::Rejected;
    }
    if (statistics.launchCount < conditions.minSessions) {
        return RateBlock::TooFewSessions;
    }
    if (statistics.customEventCount < conditions.minCustomEvents) {
        return RateBlock::TooFewCustomEvents;
    }
    if (!Elapsed(statistics.firstLaunchTime, now, conditions.delayAfterInstallSeconds)) {
        return RateBlock::TooSoonAfterInstall;
    }
    if (!Elapsed(statistics.lastLaunchTime, now, conditions.delayAfterLaunchSeconds)) {
        return RateBlock::TooSoonAfterLaunch;
    }
    if (statistics.postponedAt &&
        !Elapsed(*statistics.postponedAt, now, conditions.postponeCooldownSeconds)) {
        return RateBlock::Postponed;
    }
    if (conditions.requiresInternet && !(isConnected && isConnected())) {
        return RateBlock::NoConnection;
    }
    return RateBlock::None;
}

const char* RateConditions::Describe(RateBlock block) {
    switch (block) {
        case RateBlock::None:
            return "all conditions met";
        case RateBlock::Rated:
            return "the app has been rated";
        case RateBlock::Rejected:
            return "the user declined to rate";
        case RateBlock::TooFewSessions:
            return "too few sessions";
        case RateBlock::TooFewCustomEvents:
            return "too few custom events";
        case RateBlock::TooSoonAfterInstall:
            return "too soon after installation";
        case RateBlock::TooSoonAfterLaunch:
            return "too soon after launch";
        case RateBlock::Postponed:
            return "postponed recently";
        case RateBlock::NoConnection:
            return "no internet connection";
    }
    return "unknown";
}

}  // namespace rateprompt
