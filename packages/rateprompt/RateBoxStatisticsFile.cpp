#include "packages/rateprompt/RateBoxStatisticsFile.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/BoundedJson.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SafeFile.h"

namespace rateprompt {

namespace fs = std::filesystem;

fs::path RateBoxStatisticsFile::BesidePreferences() {
    const fs::path prefs = engine::PlayerPrefs::File();
    return prefs.empty() ? fs::path() : prefs.parent_path() / FILE_NAME;
}

RateBoxStatistics RateBoxStatisticsFile::Load() {
    using Found = engine::SafeFile::ReadResult::Found;
    saveBlocked = false;
    if (file.empty()) {
        return {};
    }
    const engine::SafeFile::ReadResult read =
        engine::SafeFile::ReadSmall(file, engine::BoundedJson::MAX_BYTES);
    if (read.found == Found::Nothing) {
        return {};
    }
    if (read.found == Found::NotAFile) {
        saveBlocked = true;
        engine::Log::Warning("rate prompt statistics '" + file.string() +
                             "' is not a file; fresh statistics are used and none are saved");
        return {};
    }
    if (read.found == Found::Unreadable) {
        SetAside(read.problem);
        return {};
    }
    bool tooDeep = false;
    const nlohmann::json parsed = engine::BoundedJson::Parse(read.bytes, tooDeep);
    std::string reason = "not JSON";
    if (!parsed.is_discarded()) {
        if (auto statistics = RateBoxStatistics::FromJson(parsed, reason)) {
            WarnOfUnknownEntries(parsed);
            return *statistics;
        }
    }
    SetAside(reason);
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
        engine::Log::Warning("rate prompt statistics '" + file.string() + "': left out " +
                             std::to_string(unknown) +
                             " unknown entr(ies); the next save drops them");
    }
}

void RateBoxStatisticsFile::SetAside(const std::string& reason) {
    std::error_code error;
    const fs::path damaged = engine::SafeFile::SetAside(file, "damaged", error);
    if (error) {
        saveBlocked = true;
        engine::Log::Warning("rate prompt statistics '" + file.string() + "' are unreadable (" +
                             reason + ") and could not be set aside as '" + damaged.string() +
                             "' (" + error.message() + "); fresh statistics are used, none saved");
        return;
    }
    engine::Log::Warning("rate prompt statistics '" + file.string() + "' are unreadable (" +
                         reason + "); set aside as '" + damaged.string() +
                         "', fresh statistics are used");
}

bool RateBoxStatisticsFile::Save(const RateBoxStatistics& statistics) const {
    if (file.empty()) {
        return true;
    }
    const auto fail = [this](const std::string& why) {
        engine::Log::Error("rate prompt statistics not saved to '" + file.string() + "': " + why);
        return false;
    };
    if (saveBlocked) {
        return fail("the path holds something that must not be overwritten");
    }
    const engine::SafeFile::WriteResult written = engine::SafeFile::WriteAtomically(
        file, statistics.ToJson().dump() + "\n", {.createFolders = true});
    return written.Ok() || fail(written.Describe());
}

}  // namespace rateprompt
