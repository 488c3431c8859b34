#pragma once

#include <filesystem>
#include <string>

namespace bench {

/// A private temporary folder for scripts, preferences and dumps of the runs, removed with
/// everything in it when this goes away.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    /// Writes `text` to the file `name` in the folder and returns its path.
    std::filesystem::path Write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path path;
};

}  // namespace bench
