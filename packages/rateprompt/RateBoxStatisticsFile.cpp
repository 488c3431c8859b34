#include "packages/rateprompt/RateBoxStatisticsFile.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#define RATEPROMPT_POSIX_FILES 1
#endif

namespace rateprompt {

namespace fs = std::filesystem;

namespace {

// A statistics file larger than this is not ours.
constexpr std::uintmax_t MAX_FILE_BYTES = 64 * 1024;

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

fs::path FreeDamagedName(const fs::path& file) {
    const std::string base = ".damaged-" + UtcStamp();
    fs::path candidate = WithSuffix(file, base);
    std::error_code error;
    for (int n = 1; fs::exists(candidate, error) && n < 1000; ++n) {
        candidate = WithSuffix(file, base + "-" + std::to_string(n));
    }
    return candidate;
}

bool WriteDurably(const fs::path& file, const std::string& text) {
    std::FILE* stream = std::fopen(file.string().c_str(), "wb");
    if (!stream) {
        return false;
    }
    bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    written = std::fflush(stream) == 0 && written;
#if RATEPROMPT_POSIX_FILES
    written = ::fsync(::fileno(stream)) == 0 && written;
#endif
    written = std::fclose(stream) == 0 && written;
    return written;
}

#if RATEPROMPT_POSIX_FILES
// Makes the rename itself durable.
void SyncFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}
#endif

}  // namespace

fs::path RateBoxStatisticsFile::BesidePreferences() {
    const fs::path prefs = engine::PlayerPrefs::File();
    return prefs.empty() ? fs::path() : prefs.parent_path() / FILE_NAME;
}

RateBoxStatistics RateBoxStatisticsFile::Load() {
    saveBlocked = false;
    std::error_code error;
    const auto status = fs::status(file, error);
    if (file.empty() || !fs::exists(status)) {
        return {};
    }
    if (!fs::is_regular_file(status)) {
        saveBlocked = true;
        engine::Log::Warning("rate prompt statistics '" + file.string() +
                             "' is not a file; fresh statistics are used and none are saved");
        return {};
    }
    const auto size = fs::file_size(file, error);
    if (error || size > MAX_FILE_BYTES) {
        SetAside(error ? error.message()
                       : "larger than " + std::to_string(MAX_FILE_BYTES) + " bytes");
        return {};
    }
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    if (!stream || !(text << stream.rdbuf())) {
        SetAside(stream ? "empty" : "cannot be opened");
        return {};
    }
    const nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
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
    const fs::path damaged = FreeDamagedName(file);
    std::error_code error;
    fs::rename(file, damaged, error);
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
    std::error_code error;
    const fs::path folder = file.parent_path();
    if (!folder.empty()) {
        fs::create_directories(folder, error);
        if (error) {
            return fail("cannot create folder '" + folder.string() + "': " + error.message());
        }
    }
    const fs::path temp = WithSuffix(file, ".tmp");
    if (!WriteDurably(temp, statistics.ToJson().dump(2) + "\n")) {
        fs::remove(temp, error);
        return fail("cannot write '" + temp.string() + "'");
    }
    fs::rename(temp, file, error);
    if (error) {
        const std::string why = error.message();
        fs::remove(temp, error);
        return fail(why);
    }
#if RATEPROMPT_POSIX_FILES
    SyncFolder(folder.empty() ? fs::path(".") : folder);
#endif
    return true;
}

}  // namespace rateprompt
