#include "app/EData.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <span>
#include <stdexcept>
#include <system_error>

#include "engine/storage/SafeFile.h"

namespace Game::Extensions {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void Fail(std::error_code error, const std::string& what, const std::string& path) {
    throw std::system_error(error, what + " '" + path + "'");
}

[[noreturn]] void Fail(int error, const std::string& what, const std::string& path) {
    Fail(std::error_code(error ? error : EIO, std::generic_category()), what, path);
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
    const engine::SafeFile::WriteResult written =
        engine::SafeFile::WriteDurably(path, std::as_bytes(std::span(bytes)));
    if (written.failedAt == engine::SafeFile::Step::Opening) {
        Fail(written.error, "cannot open for writing", path);
    }
    if (!written.Ok()) {
        Fail(written.error, "cannot write", path);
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
