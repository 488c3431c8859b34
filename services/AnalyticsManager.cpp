#include "services/AnalyticsManager.h"

void AnalyticsManager::LogEvent(AnalyticsEvents, const std::string&, const std::string&) {}
