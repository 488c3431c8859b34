#include "engine/storage/SafeFile.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <optional>
#include <random>
#include <utility>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#define FINGERHOLE_POSIX_FILES 1
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

// Past this many files set aside in the same second something is looping; stop rather than
// replace one of them.
constexpr int MAX_SET_ASIDE_COUNTER = 999;
// Random temp names collide only when something is guessing them; give up after a few.
constexpr int MAX_TEMP_ATTEMPTS = 16;
constexpr std::size_t TEMP_TAG_LENGTH = 8;
// The permission bits a replaced file keeps; set-user and set-group bits are not carried over.
constexpr auto KEPT_PERMISSIONS =
    fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all;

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

std::string RandomTag() {
    static constexpr std::string_view ALPHABET = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 generator = [] {
        std::random_device device;
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        return std::mt19937_64((static_cast<std::uint64_t>(device()) << 32) ^
                               static_cast<std::uint64_t>(now));
    }();
    std::string tag;
    for (std::size_t i = 0; i < TEMP_TAG_LENGTH; ++i) {
        tag += ALPHABET[generator() % ALPHABET.size()];
    }
    return tag;
}

// Opens a new file at path for writing, failing on anything already there, a link included.
std::FILE* CreateExclusively(const fs::path& path) {
#if FINGERHOLE_POSIX_FILES
    const int descriptor =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        return nullptr;
    }
    std::FILE* stream = ::fdopen(descriptor, "wb");
    if (!stream) {
        const int cause = errno;
        ::close(descriptor);
        ::unlink(path.c_str());
        errno = cause;
    }
    return stream;
#else
    return std::fopen(path.string().c_str(), "wbx");
#endif
}

// Writes, flushes and closes the stream, the bytes on the disk before it returns. `permissions`,
// when given, replace the file's own before it is closed.
SafeFile::WriteResult Finish(std::FILE* stream, std::span<const std::byte> bytes,
                             const fs::path& path, std::optional<fs::perms> permissions) {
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
    if (permissions) {
        written =
            step(::fchmod(::fileno(stream), static_cast<mode_t>(*permissions)) == 0) && written;
    }
    // The rename that follows must never reach the disk before the bytes do.
    written = step(::fsync(::fileno(stream)) == 0) && written;
#endif
    written = step(std::fclose(stream) == 0) && written;
#if !FINGERHOLE_POSIX_FILES
    if (written && permissions) {
        std::error_code error;
        fs::permissions(path, *permissions, error);
        written = step(!error) && written;
    }
#endif
    if (!written) {
        return Failed(SafeFile::Step::Writing, ErrorFrom(firstError), path);
    }
    return {};
}

// The permissions of the file a write replaces; none when there is no such file.
std::optional<fs::perms> TargetPermissions(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::is_regular_file(status)) {
        return std::nullopt;
    }
    return status.permissions() & KEPT_PERMISSIONS;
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
            return "cannot write '" + path.string() + "': " + error.message();
        case Step::Renaming:
            return "cannot rename '" + temp.string() + "' to '" + path.string() +
                   "': " + error.message();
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
    const fs::path folder = path.parent_path();
    if (options.createFolders && !folder.empty()) {
        std::error_code error;
        fs::create_directories(folder, error);
        if (error) {
            return Failed(Step::CreatingFolder, error, folder);
        }
    }
    fs::path temp;
    std::FILE* stream = nullptr;
    for (int attempt = 0; !stream && attempt < MAX_TEMP_ATTEMPTS; ++attempt) {
        temp = WithSuffix(path, '.' + RandomTag());
        temp += options.tempSuffix;
        errno = 0;
        stream = CreateExclusively(temp);
        if (!stream && errno != EEXIST) {
            break;
        }
    }
    if (!stream) {
        WriteResult result = Failed(Step::Opening, ErrorFrom(errno), temp);
        result.temp = temp;
        return result;
    }
    WriteResult result = Finish(stream, bytes, temp, TargetPermissions(path));
    result.temp = temp;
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
    return Finish(stream, bytes, path, std::nullopt);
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
    if (!stream) {
        return Unreadable("cannot be opened");
    }
    // One byte more than the size read shows a file that grew since: never take in more.
    std::string bytes(static_cast<std::size_t>(size) + 1, '\0');
    stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(stream.gcount()));
    if (stream.bad()) {
        return Unreadable("cannot be read");
    }
    if (bytes.size() > size) {
        return Unreadable("changed while it was read");
    }
    if (bytes.empty()) {
        return Unreadable("empty");
    }
    result.found = ReadResult::Found::Bytes;
    result.bytes = std::move(bytes);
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
