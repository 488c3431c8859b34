#include "practice/PracticeFile.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace practice {

namespace fs = std::filesystem;

PracticeFile::PracticeFile(fs::path path)
    : file(std::move(path), {.subject = "practice schedule",
                             .verb = "is",
                             .fallback = "an empty schedule is used",
                             .notAFile = "an empty schedule is used and none is saved",
                             .stuck = "an empty schedule is used, none saved",
                             .savedSubject = "practice schedule"}) {}

fs::path PracticeFile::BesidePreferences() {
    return engine::PlayerPrefs::FileBeside(FILE_NAME);
}

LeitnerSchedule PracticeFile::Load() {
    const std::optional<nlohmann::json> parsed = file.Load();
    if (!parsed) {
        return {};
    }
    int dropped = 0;
    const std::optional<LeitnerSchedule> schedule = LeitnerSchedule::FromJson(*parsed, dropped);
    if (!schedule) {
        file.SetAside("not a JSON object");
        return {};
    }
    if (dropped > 0) {
        engine::Log::Warning("practice schedule '" + Path().string() + "': left out " +
                             std::to_string(dropped) +
                             " entr(ies) that are not cards; the next save drops them");
    }
    return *schedule;
}

bool PracticeFile::Save(const LeitnerSchedule& schedule) const {
    return file.Save(schedule.ToJson());
}

}  // namespace practice
