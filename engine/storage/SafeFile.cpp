#include "engine/storage/SafeFile.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <utility>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#define FINGERHOLE_POSIX_FILES 1
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

// Past this many files set aside in the same second something is looping; stop rather than
// replace one of them.
constexpr int MAX_SET_ASIDE_COUNTER = 999;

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

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// A dangling link counts as taken too: renaming onto it would replace it.
bool Taken(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

// errno is not always set by the C library's stream calls; a failure still needs a cause.
std::error_code ErrorFrom(int number) {
    return {number != 0 ? number : EIO, std::generic_category()};
}

SafeFile::WriteResult Failed(SafeFile::Step step, std::error_code error, fs::path path) {
    SafeFile::WriteResult result;
    result.failedAt = step;
    result.error = error;
    result.path = std::move(path);
    return result;
}

SafeFile::ReadResult Unreadable(std::string problem) {
    SafeFile::ReadResult result;
    result.found = SafeFile::ReadResult::Found::Unreadable;
    result.problem = std::move(problem);
    return result;
}

#if FINGERHOLE_POSIX_FILES
// Makes a rename in the folder durable; a folder that cannot be synced still holds the file.
void SyncFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}
#endif

std::span<const std::byte> BytesOf(std::string_view text) {
    return std::as_bytes(std::span(text.data(), text.size()));
}

}  // namespace

std::string SafeFile::WriteResult::Describe() const {
    switch (failedAt) {
        case Step::None:
            return {};
        case Step::CreatingFolder:
            return "cannot create folder '" + path.string() + "': " + error.message();
        case Step::Opening:
        case Step::Writing:
            return "cannot write '" + path.string() + "'";
        case Step::Renaming:
            return error.message();
    }
    return error.message();
}

SafeFile::WriteResult SafeFile::WriteAtomically(const fs::path& path,
                                                std::span<const std::byte> bytes) {
    return WriteAtomically(path, bytes, WriteOptions{});
}

SafeFile::WriteResult SafeFile::WriteAtomically(const fs::path& path, std::string_view text) {
    return WriteAtomically(path, BytesOf(text), WriteOptions{});
}

SafeFile::WriteResult SafeFile::WriteAtomically(const fs::path& path, std::string_view text,
                                                const WriteOptions& options) {
    return WriteAtomically(path, BytesOf(text), options);
}

SafeFile::WriteResult SafeFile::WriteAtomically(const fs::path& path,
                                                std::span<const std::byte> bytes,
                                                const WriteOptions& options) {
    const fs::path temp = WithSuffix(path, options.tempSuffix);
    const fs::path folder = path.parent_path();
    if (options.createFolders && !folder.empty()) {
        std::error_code error;
        fs::create_directories(folder, error);
        if (error) {
            WriteResult result = Failed(Step::CreatingFolder, error, folder);
            result.temp = temp;
            return result;
        }
    }
    WriteResult result = WriteDurably(temp, bytes);
    result.temp = temp;
    if (result.failedAt == Step::Opening) {
        // Whatever stands at the temp path was not made by this call: not ours to remove.
        return result;
    }
    std::error_code ignored;
    if (!result.Ok()) {
        fs::remove(temp, ignored);
        return result;
    }
    std::error_code error;
    fs::rename(temp, path, error);
    if (error) {
        fs::remove(temp, ignored);
        result = Failed(Step::Renaming, error, path);
        result.temp = temp;
        return result;
    }
#if FINGERHOLE_POSIX_FILES
    SyncFolder(folder.empty() ? fs::path(".") : folder);
#endif
    return result;
}

SafeFile::WriteResult SafeFile::WriteDurably(const fs::path& path,
                                             std::span<const std::byte> bytes) {
    errno = 0;
    std::FILE* stream = std::fopen(path.string().c_str(), "wb");
    if (!stream) {
        return Failed(Step::Opening, ErrorFrom(errno), path);
    }
    // The first failure names the cause: a later step often fails only because of it.
    int firstError = 0;
    const auto step = [&firstError](bool succeeded) {
        if (!succeeded && firstError == 0) {
            firstError = errno != 0 ? errno : EIO;
        }
        return succeeded;
    };
    errno = 0;
    // An empty span may have no data pointer, which fwrite must not be given.
    bool written =
        step(bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size());
    written = step(std::fflush(stream) == 0) && written;
#if FINGERHOLE_POSIX_FILES
    // The rename that follows must never reach the disk before the bytes do.
    written = step(::fsync(::fileno(stream)) == 0) && written;
#endif
    written = step(std::fclose(stream) == 0) && written;
    if (!written) {
        return Failed(Step::Writing, ErrorFrom(firstError), path);
    }
    return {};
}

SafeFile::ReadResult SafeFile::ReadSmall(const fs::path& path, std::uintmax_t maxBytes) {
    ReadResult result;
    std::error_code error;
    const auto status = fs::status(path, error);
    if (!fs::exists(status)) {
        return result;
    }
    if (!fs::is_regular_file(status)) {
        result.found = ReadResult::Found::NotAFile;
        return result;
    }
    const auto size = fs::file_size(path, error);
    if (error) {
        return Unreadable(error.message());
    }
    if (size > maxBytes) {
        return Unreadable("larger than " + std::to_string(maxBytes) + " bytes");
    }
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    if (!stream || !(text << stream.rdbuf())) {
        // Copying no characters at all fails the stream too: an empty file lands here.
        return Unreadable(stream ? "empty" : "cannot be opened");
    }
    result.found = ReadResult::Found::Bytes;
    result.bytes = std::move(text).str();
    return result;
}

fs::path SafeFile::SetAside(const fs::path& path, std::string_view reason, std::error_code& error) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on the chained operator+.
    std::string base = ".";
    base.append(reason).append("-").append(UtcStamp());
    fs::path candidate = WithSuffix(path, base);
    for (int n = 1; Taken(candidate); ++n) {
        if (n > MAX_SET_ASIDE_COUNTER) {
            error = std::make_error_code(std::errc::file_exists);
            return candidate;
        }
        candidate = WithSuffix(path, base + "-" + std::to_string(n));
    }
    fs::rename(path, candidate, error);
    return candidate;
}

}  // namespace engine
