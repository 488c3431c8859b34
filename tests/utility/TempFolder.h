#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

/// A fresh folder of its own under the system's temporary folder, removed with everything in
/// it when this goes away.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "fingerhole-test-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder from " + pattern);
        }
        path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::string File(const std::string& name) const { return (path / name).string(); }

    /// Writes `text` to Path()/relativePath, creating its folders.
    void Write(const std::filesystem::path& relativePath, const std::string& text) const {
        std::filesystem::create_directories((path / relativePath).parent_path());
        std::ofstream(path / relativePath, std::ios::binary) << text;
    }

private:
    std::filesystem::path path;
};
