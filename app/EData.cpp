#include "app/EData.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <system_error>

#if __has_include(<unistd.h>)
#include <unistd.h>
#define FINGERHOLE_HAS_FSYNC 1
#else
#define FINGERHOLE_HAS_FSYNC 0
#endif

namespace Game::Extensions {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void Fail(int error, const std::string& what, const std::string& path) {
    throw std::system_error(error ? error : EIO, std::generic_category(), what + " '" + path + "'");
}

File Open(const std::string& path, const char* mode, const std::string& what) {
    File file(std::fopen(path.c_str(), mode));
    if (!file) {
        Fail(errno, what, path);
    }
    return file;
}

}  // namespace

void EData::Save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    File file = Open(path, "wb", "cannot open for writing");
    errno = 0;
    bool written =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    written = std::fflush(file.get()) == 0 && written;
#if FINGERHOLE_HAS_FSYNC
    // Callers that replace a file by rename rely on the bytes being on the disk first.
    written = ::fsync(::fileno(file.get())) == 0 && written;
#endif
    const int error = errno;
    written = std::fclose(file.release()) == 0 && written;
    if (!written) {
        Fail(error, "cannot write", path);
    }
}

std::vector<std::uint8_t> EData::Load(const std::string& path) {
    File file = Open(path, "rb", "cannot open for reading");
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[64 * 1024];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        if (bytes.size() + count > MAX_LOAD_BYTES) {
            throw std::length_error("file '" + path + "' is larger than 2,147,483,647 bytes");
        }
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    if (std::ferror(file.get())) {
        Fail(errno, "cannot read", path);
    }
    return bytes;
}

}  // namespace Game::Extensions
