#include "packages/rateprompt/RateBoxStatistics.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace rateprompt {

namespace {

// Reads an optional non-negative integer field; false with `error` set when it is unusable.
template <typename Number>
bool ReadCount(const nlohmann::json& value, const char* key, Number& target, std::string& error) {
    const auto found = value.find(key);
    if (found == value.end()) {
        return true;
    }
    constexpr auto MAX = static_cast<std::uint64_t>(std::numeric_limits<Number>::max());
    const bool inRange = found->is_number_unsigned()
                             ? found->get<std::uint64_t>() <= MAX
                             : found->is_number_integer() && found->get<std::int64_t>() >= 0 &&
                                   static_cast<std::uint64_t>(found->get<std::int64_t>()) <= MAX;
    if (!inRange) {
        error = std::string("'") + key + "' is not a whole number from 0 to " + std::to_string(MAX);
        return false;
    }
    const auto number = found->get<std::uint64_t>();
    target = static_cast<Number>(number);
    return true;
}

bool ReadFlag(const nlohmann::json& value, const char* key, bool& target, std::string& error) {
    const auto found = value.find(key);
    if (found == value.end()) {
        return true;
    }
    if (!found->is_boolean()) {
        error = std::string("'") + key + "' is not true or false";
        return false;
    }
    target = found->get<bool>();
    return true;
}

bool ReadTime(const nlohmann::json& value, const char* key, std::optional<std::int64_t>& target,
              std::string& error) {
    const auto found = value.find(key);
    if (found == value.end() || found->is_null()) {
        return true;
    }
    std::int64_t time = 0;
    if (!ReadCount(value, key, time, error)) {
        return false;
    }
    target = time;
    return true;
}

}  // namespace

nlohmann::json RateBoxStatistics::ToJson() const {
    nlohmann::json out = {{"launchCount", launchCount},
                          {"firstLaunchTime", firstLaunchTime},
                          {"lastLaunchTime", lastLaunchTime},
                          {"rated", rated},
                          {"rejected", rejected},
                          {"customEventCount", customEventCount}};
    if (postponedAt) {
        out["postponedAt"] = *postponedAt;
    }
    return out;
}

std::optional<RateBoxStatistics> RateBoxStatistics::FromJson(const nlohmann::json& value,
                                                             std::string& error) {
    if (!value.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    RateBoxStatistics stats;
    const bool usable = ReadCount(value, "launchCount", stats.launchCount, error) &&
                        ReadCount(value, "firstLaunchTime", stats.firstLaunchTime, error) &&
                        ReadCount(value, "lastLaunchTime", stats.lastLaunchTime, error) &&
                        ReadTime(value, "postponedAt", stats.postponedAt, error) &&
                        ReadFlag(value, "rated", stats.rated, error) &&
                        ReadFlag(value, "rejected", stats.rejected, error) &&
                        ReadCount(value, "customEventCount", stats.customEventCount, error);
    if (!usable) {
        return std::nullopt;
    }
    return stats;
}

}  // namespace rateprompt
