#include "engine/storage/PlayerPrefs.h"

#include <climits>
#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/backend/Platform.h"
#include "engine/core/Log.h"
#include "engine/storage/BoundedJson.h"
#include "engine/storage/SafeFile.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Store {
    std::mutex mutex;
    json values = json::object();
    fs::path file;
    // Set when an unreadable store could not be moved aside: saving would destroy it.
    bool saveBlocked = false;
};

Store& TheStore() {
    static Store store;
    return store;
}

void SetAside(Store& store, const std::string& reason) {
    std::error_code error;
    const fs::path damaged = SafeFile::SetAside(store.file, "damaged", error);
    if (error) {
        store.saveBlocked = true;
        Log::Warning("preferences file '" + store.file.string() + "' is unreadable (" + reason +
                     ") and could not be set aside as '" + damaged.string() + "' (" +
                     error.message() + "); defaults are used and the file is left untouched");
        return;
    }
    Log::Warning("preferences file '" + store.file.string() + "' is unreadable (" + reason +
                 "); set aside as '" + damaged.string() + "', defaults are used");
}

// The store holds what the app stores: one value that is not an array or object per key.
// Returns how many other values it dropped.
std::size_t KeepScalars(json& values) {
    std::size_t dropped = 0;
    for (auto entry = values.begin(); entry != values.end();) {
        if (entry->is_structured()) {
            entry = values.erase(entry);
            ++dropped;
        } else {
            ++entry;
        }
    }
    return dropped;
}

void LoadStore(Store& store) {
    using Found = SafeFile::ReadResult::Found;
    const SafeFile::ReadResult read = SafeFile::ReadSmall(store.file, BoundedJson::MAX_BYTES);
    if (read.found == Found::Nothing) {
        return;
    }
    if (read.found == Found::NotAFile) {
        // Something else lives there (a folder, a device): neither ours to move nor to replace.
        store.saveBlocked = true;
        Log::Warning("preferences file '" + store.file.string() +
                     "' is not a file; defaults are used and nothing will be saved there");
        return;
    }
    if (read.found == Found::Unreadable) {
        SetAside(store, read.problem);
        return;
    }
    bool tooDeep = false;
    json parsed = BoundedJson::Parse(read.bytes, tooDeep);
    if (parsed.is_discarded()) {
        SetAside(store, "not JSON");
    } else if (!parsed.is_object()) {
        SetAside(store, "not a JSON object");
    } else {
        if (const std::size_t dropped = KeepScalars(parsed)) {
            Log::Warning("preferences file '" + store.file.string() + "': left out " +
                         std::to_string(dropped) +
                         " value(s) that are lists or objects; the next save drops them");
        }
        store.values = std::move(parsed);
    }
}

bool SaveStore(const Store& store) {
    const auto fail = [&](const std::string& why) {
        Log::Error("preferences not saved to '" + store.file.string() + "': " + why);
        return false;
    };
    if (store.saveBlocked) {
        return fail("the path holds something that must not be overwritten");
    }
    const std::string text =
        store.values.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    const SafeFile::WriteResult written =
        SafeFile::WriteAtomically(store.file, text, {.createFolders = true});
    return written.Ok() || fail(written.Describe());
}

const json* Find(const Store& store, std::string_view key) {
    const auto found = store.values.find(std::string(key));
    return found == store.values.end() ? nullptr : &*found;
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    const json* value = Find(store, key);
    if (!value) {
        return defaultValue;
    }
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        return number <= static_cast<std::uint64_t>(INT_MAX) ? static_cast<int>(number)
                                                             : defaultValue;
    }
    if (value->is_number_integer()) {
        const auto number = value->get<std::int64_t>();
        return number >= INT_MIN && number <= INT_MAX ? static_cast<int>(number) : defaultValue;
    }
    return defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.values[std::string(key)] = value;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    const json* value = Find(store, key);
    return value && value->is_string() ? value->get<std::string>() : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.values[std::string(key)] = std::string(value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return Find(store, key) != nullptr;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.values.erase(std::string(key));
}

void PlayerPrefs::DeleteAll() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.values = json::object();
}

bool PlayerPrefs::Save() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.file.empty() || SaveStore(store);
}

void PlayerPrefs::SetFile(const fs::path& path) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.values = json::object();
    store.file = path;
    store.saveBlocked = false;
    if (!path.empty()) {
        LoadStore(store);
    }
}

fs::path PlayerPrefs::File() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.file;
}

fs::path PlayerPrefs::DefaultFile() {
#if defined(__linux__) && !defined(__ANDROID__)
    // Relative values of XDG_CONFIG_HOME are invalid and ignored.
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome && configHome[0] == '/') {
        return fs::path(configHome) / "fingerhole" / "prefs.json";
    }
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') {
        return fs::path(home) / ".config" / "fingerhole" / "prefs.json";
    }
#endif
    if (const fs::path folder = Platform::SettingsFolder("fingerhole"); !folder.empty()) {
        return folder / "prefs.json";
    }
    return "prefs.json";
}

}  // namespace engine
