#pragma once

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

/// A private folder for the store files a target writes, on a memory file system where there
/// is one (the stores flush to the disk on every save), emptied before each input and removed
/// at exit.
class StoreFolder {
public:
    StoreFolder() {
        const std::filesystem::path memory = "/dev/shm";
        const std::filesystem::path base =
            std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path();
        path = base / ("fingerhole-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
    }
    ~StoreFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    StoreFolder(const StoreFolder&) = delete;
    StoreFolder& operator=(const StoreFolder&) = delete;

    /// Empties the folder and writes the fuzzer's input to the file `name` in it.
    std::filesystem::path Holding(const std::string& name, const std::uint8_t* data,
                                  std::size_t size) const {
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            std::filesystem::remove_all(entry.path());
        }
        const std::filesystem::path file = path / name;
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return file;
    }
    /// How many entries the folder holds.
    long Count() const { return std::distance(std::filesystem::directory_iterator(path), {}); }

private:
    std::filesystem::path path;
};

}  // namespace fuzz
