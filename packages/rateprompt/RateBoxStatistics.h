#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace rateprompt {

/// What the prompt remembers on the device between starts. Times are seconds since the epoch.
struct RateBoxStatistics {
    int launchCount = 0;
    std::int64_t firstLaunchTime = 0;
    std::int64_t lastLaunchTime = 0;
    /// When the user last chose "later"; absent when never.
    std::optional<std::int64_t> postponedAt;
    bool rated = false;
    bool rejected = false;
    int customEventCount = 0;

    /// True once the user has rated or rejected: the dialog never comes back.
    bool Answered() const { return rated || rejected; }

    nlohmann::json ToJson() const;
    /// Absent keys keep their defaults; a key of the wrong type or a negative value makes the
    /// whole record unusable, described in `error`.
    static std::optional<RateBoxStatistics> FromJson(const nlohmann::json& value,
                                                     std::string& error);

    bool operator==(const RateBoxStatistics&) const = default;
};

}  // namespace rateprompt
