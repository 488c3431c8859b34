#include "engine/storage/PlayerPrefs.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#define FINGERHOLE_POSIX_FILES 1
#endif

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A store file larger than this is not ours.
constexpr std::uintmax_t MAX_STORE_BYTES = 1024 * 1024;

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

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
#if defined(_WIN32)
    gmtime_s(&parts, &now);
#else
    gmtime_r(&now, &parts);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// A name beside the damaged file that no earlier set-aside store already uses.
fs::path FreeDamagedName(const fs::path& file) {
    const std::string base = ".damaged-" + UtcStamp();
    fs::path candidate = WithSuffix(file, base);
    std::error_code error;
    for (int n = 1; fs::exists(candidate, error) && n < 1000; ++n) {
        candidate = WithSuffix(file, base + "-" + std::to_string(n));
    }
    return candidate;
}

void SetAside(Store& store, const std::string& reason) {
    const fs::path damaged = FreeDamagedName(store.file);
    std::error_code error;
    fs::rename(store.file, damaged, error);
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

void LoadStore(Store& store) {
    std::error_code error;
    const auto status = fs::status(store.file, error);
    if (!fs::exists(status)) {
        return;
    }
    if (!fs::is_regular_file(status)) {
        // Something else lives there (a folder, a device): neither ours to move nor to replace.
        store.saveBlocked = true;
        Log::Warning("preferences file '" + store.file.string() +
                     "' is not a file; defaults are used and nothing will be saved there");
        return;
    }
    const auto size = fs::file_size(store.file, error);
    if (error) {
        SetAside(store, error.message());
        return;
    }
    if (size > MAX_STORE_BYTES) {
        SetAside(store, "larger than " + std::to_string(MAX_STORE_BYTES) + " bytes");
        return;
    }
    std::ifstream stream(store.file, std::ios::binary);
    std::ostringstream text;
    if (!stream || !(text << stream.rdbuf())) {
        // An empty file also lands here: it is not a JSON object either.
        SetAside(store, stream ? "empty" : "cannot be opened");
        return;
    }
    json parsed = json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded()) {
        SetAside(store, "not JSON");
    } else if (!parsed.is_object()) {
        SetAside(store, "not a JSON object");
    } else {
        store.values = std::move(parsed);
    }
}

#if FINGERHOLE_POSIX_FILES
// Makes the rename itself durable.
void SyncFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}
#endif

// Writes text to file and flushes it to the disk; false on any failure.
bool WriteDurably(const fs::path& file, const std::string& text) {
    std::FILE* stream = std::fopen(file.string().c_str(), "wb");
    if (!stream) {
        return false;
    }
    bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    written = std::fflush(stream) == 0 && written;
#if FINGERHOLE_POSIX_FILES
    written = ::fsync(::fileno(stream)) == 0 && written;
#endif
    written = std::fclose(stream) == 0 && written;
    return written;
}

bool SaveStore(const Store& store) {
    const auto fail = [&](const std::string& why) {
        Log::Error("preferences not saved to '" + store.file.string() + "': " + why);
        return false;
    };
    if (store.saveBlocked) {
        return fail("the path holds something that must not be overwritten");
    }
    std::error_code error;
    const fs::path folder = store.file.parent_path();
    if (!folder.empty()) {
        fs::create_directories(folder, error);
        if (error) {
            return fail("cannot create folder '" + folder.string() + "': " + error.message());
        }
    }
    const fs::path temp = WithSuffix(store.file, ".tmp");
    const std::string text =
        store.values.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    if (!WriteDurably(temp, text)) {
        fs::remove(temp, error);
        return fail("cannot write '" + temp.string() + "'");
    }
    fs::rename(temp, store.file, error);
    if (error) {
        const std::string why = error.message();
        fs::remove(temp, error);
        return fail(why);
    }
#if FINGERHOLE_POSIX_FILES
    SyncFolder(folder.empty() ? fs::path(".") : folder);
#endif
    return true;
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
    if (char* folder = SDL_GetPrefPath("", "fingerhole")) {
        fs::path file = fs::path(folder) / "prefs.json";
        SDL_free(folder);
        return file;
    }
    return "prefs.json";
}

}  // namespace engine
