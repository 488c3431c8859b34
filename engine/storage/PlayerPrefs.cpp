#include "engine/storage/PlayerPrefs.h"

#include <climits>
#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/backend/Platform.h"
#include "engine/core/Log.h"
#include "engine/storage/StoredJsonFile.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr StoredJsonFile::Wording WORDING = {
    .subject = "preferences file",
    .verb = "is",
    .fallback = "defaults are used",
    .notAFile = "defaults are used and nothing will be saved there",
    .stuck = "defaults are used and the file is left untouched",
    .savedSubject = "preferences",
};

struct Store {
    std::mutex mutex;
    json values = json::object();
    StoredJsonFile file{{}, WORDING};
};

Store& TheStore() {
    static Store store;
    return store;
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
    std::optional<json> parsed = store.file.Load();
    if (!parsed) {
        return;
    }
    if (!parsed->is_object()) {
        store.file.SetAside("not a JSON object");
        return;
    }
    if (const std::size_t dropped = KeepScalars(*parsed)) {
        Log::Warning("preferences file '" + store.file.Path().string() + "': left out " +
                     std::to_string(dropped) +
                     " value(s) that are lists or objects; the next save drops them");
    }
    store.values = std::move(*parsed);
}

// The value as an int; none when it is another type or outside int range.
std::optional<int> AsInt(const json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number <= static_cast<std::uint64_t>(INT_MAX)
                   ? std::optional<int>(static_cast<int>(number))
                   : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return number >= INT_MIN && number <= INT_MAX ? std::optional<int>(static_cast<int>(number))
                                                      : std::nullopt;
    }
    return std::nullopt;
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
    return value ? AsInt(*value).value_or(defaultValue) : defaultValue;
}

int PlayerPrefs::GetAcceptedInt(std::string_view key, int defaultValue,
                                const std::function<bool(int)>& accepts, std::string_view refusal) {
    Store& store = TheStore();
    std::string refused;
    {
        std::lock_guard lock(store.mutex);
        const json* value = Find(store, key);
        if (!value) {
            return defaultValue;
        }
        if (const std::optional<int> number = AsInt(*value); number && accepts(*number)) {
            return *number;
        }
        refused = value->dump();
        store.values[std::string(key)] = defaultValue;
    }
    Log::Warning("stored " + std::string(key) + " " + refused + " " + std::string(refusal) +
                 "; using " + std::to_string(defaultValue));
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
    return store.file.Save(store.values);
}

void PlayerPrefs::SetFile(const fs::path& path) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.values = json::object();
    store.file = StoredJsonFile(path, WORDING);
    LoadStore(store);
}

fs::path PlayerPrefs::File() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.file.Path();
}

fs::path PlayerPrefs::FileBeside(std::string_view name) {
    const fs::path prefs = File();
    return prefs.empty() ? fs::path() : prefs.parent_path() / name;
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
