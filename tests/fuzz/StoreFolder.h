#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/utility/TempFolder.h"

namespace fuzz {

/// A private folder for the store files a target writes, on a memory file system where there
/// is one (the stores flush to the disk on every save), emptied before each input and removed
/// at exit.
class StoreFolder {
public:
    /// Empties the folder and writes the fuzzer's input to the file `name` in it.
    std::filesystem::path Holding(const std::string& name, const std::uint8_t* data,
                                  std::size_t size) const {
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            std::filesystem::remove_all(entry.path());
        }
        const std::filesystem::path file = folder.Path() / name;
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return file;
    }
    /// How many entries the folder holds.
    long Count() const {
        return std::distance(std::filesystem::directory_iterator(folder.Path()), {});
    }

private:
    static std::filesystem::path Base() {
        const std::filesystem::path memory = "/dev/shm";
        return std::filesystem::is_directory(memory) ? memory
                                                     : std::filesystem::temp_directory_path();
    }

    TempFolder folder{Base()};
};

}  // namespace fuzz
