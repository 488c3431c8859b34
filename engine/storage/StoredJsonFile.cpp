#include "engine/storage/StoredJsonFile.h"

#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/BoundedJson.h"
#include "engine/storage/SafeFile.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

std::optional<json> StoredJsonFile::Load() {
    using Found = SafeFile::ReadResult::Found;
    saveBlocked = false;
    if (file.empty()) {
        return std::nullopt;
    }
    const SafeFile::ReadResult read = SafeFile::ReadSmall(file, BoundedJson::MAX_BYTES);
    if (read.found == Found::Nothing) {
        return std::nullopt;
    }
    if (read.found == Found::NotAFile) {
        // Something else lives there (a folder, a device): neither ours to move nor to replace.
        saveBlocked = true;
        Log::Warning(std::string(wording.subject) + " '" + file.string() + "' is not a file; " +
                     std::string(wording.notAFile));
        return std::nullopt;
    }
    if (read.found == Found::Unreadable) {
        SetAside(read.problem);
        return std::nullopt;
    }
    bool tooDeep = false;
    json parsed = BoundedJson::Parse(read.bytes, tooDeep);
    if (parsed.is_discarded()) {
        SetAside("not JSON");
        return std::nullopt;
    }
    return parsed;
}

void StoredJsonFile::SetAside(std::string_view reason) {
    const std::string unreadable = std::string(wording.subject) + " '" + file.string() + "' " +
                                   std::string(wording.verb) + " unreadable (" +
                                   std::string(reason) + ")";
    std::error_code error;
    const fs::path damaged = SafeFile::SetAside(file, "damaged", error);
    if (error) {
        saveBlocked = true;
        Log::Warning(unreadable + " and could not be set aside as '" + damaged.string() + "' (" +
                     error.message() + "); " + std::string(wording.stuck));
        return;
    }
    Log::Warning(unreadable + "; set aside as '" + damaged.string() + "', " +
                 std::string(wording.fallback));
}

bool StoredJsonFile::Save(const json& value) const {
    if (file.empty()) {
        return true;
    }
    const auto fail = [this](const std::string& why) {
        Log::Error(std::string(wording.savedSubject) + " not saved to '" + file.string() +
                   "': " + why);
        return false;
    };
    if (saveBlocked) {
        return fail("the path holds something that must not be overwritten");
    }
    // Strings the store was handed that are not UTF-8 are written with replacement characters
    // rather than losing the whole record.
    const std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    const SafeFile::WriteResult written =
        SafeFile::WriteAtomically(file, text, {.createFolders = true});
    return written.Ok() || fail(written.Describe());
}

}  // namespace engine
