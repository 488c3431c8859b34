#pragma once

#include <string>

#include "services/AnalyticsEvents.h"

/// The application's analytics hook: the single entry point an analytics back end would be
/// connected to. There is none, so nothing is recorded.
class AnalyticsManager {
public:
    static void LogEvent(AnalyticsEvents _event, const std::string& _message,
                         const std::string& _value);
};
