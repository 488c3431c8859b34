#include "practice/PracticeFile.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/BoundedJson.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SafeFile.h"

namespace practice {

namespace fs = std::filesystem;

fs::path PracticeFile::BesidePreferences() {
    const fs::path prefs = engine::PlayerPrefs::File();
    return prefs.empty() ? fs::path() : prefs.parent_path() / FILE_NAME;
}

LeitnerSchedule PracticeFile::Load() {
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
        engine::Log::Warning("practice schedule '" + file.string() +
                             "' is not a file; an empty schedule is used and none is saved");
        return {};
    }
    if (read.found == Found::Unreadable) {
        SetAside(read.problem);
        return {};
    }
    bool tooDeep = false;
    const nlohmann::json parsed = engine::BoundedJson::Parse(read.bytes, tooDeep);
    int dropped = 0;
    std::optional<LeitnerSchedule> schedule;
    if (!parsed.is_discarded()) {
        schedule = LeitnerSchedule::FromJson(parsed, dropped);
    }
    if (!schedule) {
        SetAside(parsed.is_discarded() ? "not JSON" : "not a JSON object");
        return {};
    }
    if (dropped > 0) {
        engine::Log::Warning("practice schedule '" + file.string() + "': left out " +
                             std::to_string(dropped) +
                             " entr(ies) that are not cards; the next save drops them");
    }
    return *schedule;
}

void PracticeFile::SetAside(const std::string& reason) {
    std::error_code error;
    const fs::path damaged = engine::SafeFile::SetAside(file, "damaged", error);
    if (error) {
        saveBlocked = true;
        engine::Log::Warning("practice schedule '" + file.string() + "' is unreadable (" + reason +
                             ") and could not be set aside as '" + damaged.string() + "' (" +
                             error.message() + "); an empty schedule is used, none saved");
        return;
    }
    engine::Log::Warning("practice schedule '" + file.string() + "' is unreadable (" + reason +
                         "); set aside as '" + damaged.string() + "', an empty schedule is used");
}

bool PracticeFile::Save(const LeitnerSchedule& schedule) const {
    if (file.empty()) {
        return true;
    }
    const auto fail = [this](const std::string& why) {
        engine::Log::Error("practice schedule not saved to '" + file.string() + "': " + why);
        return false;
    };
    if (saveBlocked) {
        return fail("the path holds something that must not be overwritten");
    }
    const engine::SafeFile::WriteResult written = engine::SafeFile::WriteAtomically(
        file, schedule.ToJson().dump() + "\n", {.createFolders = true});
    return written.Ok() || fail(written.Describe());
}

}  // namespace practice
