#include "packages/rateprompt/RateBoxStatisticsFile.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace rateprompt {

namespace fs = std::filesystem;

RateBoxStatisticsFile::RateBoxStatisticsFile(fs::path path)
    : file(std::move(path), {.subject = "rate prompt statistics",
                             .verb = "are",
                             .fallback = "fresh statistics are used",
                             .notAFile = "fresh statistics are used and none are saved",
                             .stuck = "fresh statistics are used, none saved",
                             .savedSubject = "rate prompt statistics"}) {}

fs::path RateBoxStatisticsFile::BesidePreferences() {
    return engine::PlayerPrefs::FileBeside(FILE_NAME);
}

RateBoxStatistics RateBoxStatisticsFile::Load() {
    const std::optional<nlohmann::json> parsed = file.Load();
    if (!parsed) {
        return {};
    }
    std::string reason;
    if (auto statistics = RateBoxStatistics::FromJson(*parsed, reason)) {
        WarnOfUnknownEntries(*parsed);
        return *statistics;
    }
    file.SetAside(reason);
    return {};
}

void RateBoxStatisticsFile::WarnOfUnknownEntries(const nlohmann::json& stored) const {
    // Every field the statistics have, postponedAt included.
    const nlohmann::json known = RateBoxStatistics{.postponedAt = 0}.ToJson();
    std::size_t unknown = 0;
    for (const auto& [key, value] : stored.items()) {
        unknown += known.contains(key) ? 0 : 1;
    }
    if (unknown > 0) {
        engine::Log::Warning("rate prompt statistics '" + Path().string() + "': left out " +
                             std::to_string(unknown) +
                             " unknown entr(ies); the next save drops them");
    }
}

bool RateBoxStatisticsFile::Save(const RateBoxStatistics& statistics) const {
    return file.Save(statistics.ToJson());
}

}  // namespace rateprompt
