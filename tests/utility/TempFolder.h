#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

/// A fresh folder of its own under `base` (the system's temporary folder unless told), removed
/// with everything in it when this goes away, also when a failed assertion ends a test early.
/// mkdtemp gives each one a name no other process has, so runs from other builds at the same
/// time never meet in one.
class TempFolder {
public:
    explicit TempFolder(
        const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
        std::string pattern = base / "fingerhole-test-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder from " + pattern);
        }
        path = pattern;
    }
    ~TempFolder() {
        // A test may have taken away the folder's own permissions to see a write fail.
        std::error_code ignored;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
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
