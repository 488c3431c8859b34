#include "packages/rateprompt/RateBoxStatisticsFile.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SafeFile.h"

namespace rateprompt {

namespace fs = std::filesystem;

namespace {

// A statistics file larger than this is not ours.
constexpr std::uintmax_t MAX_FILE_BYTES = 64 * 1024;

}  // namespace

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
    const engine::SafeFile::ReadResult read = engine::SafeFile::ReadSmall(file, MAX_FILE_BYTES);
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
    const nlohmann::json parsed = nlohmann::json::parse(read.bytes, nullptr, false);
    std::string reason = "not JSON";
    if (!parsed.is_discarded()) {
        if (auto statistics = RateBoxStatistics::FromJson(parsed, reason)) {
            return *statistics;
        }
    }
    SetAside(reason);
    return {};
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
        file, statistics.ToJson().dump(2) + "\n", {.createFolders = true});
    return written.Ok() || fail(written.Describe());
}

}  // namespace rateprompt
