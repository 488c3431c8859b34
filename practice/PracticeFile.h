#pragma once

#include <filesystem>

#include "engine/storage/StoredJsonFile.h"
#include "practice/LeitnerSchedule.h"

namespace practice {

/// The practice schedule's own JSON file, "practice.json" beside the preferences. Written whole
/// or not at all; read with BoundedJson's limits. A file that cannot be read as a schedule is
/// set aside as "<file>.damaged-<UTC time>" with a warning and an empty schedule is used;
/// entries that are not cards are left out with one warning. An empty path keeps everything in
/// memory.
class PracticeFile {
public:
    static constexpr const char* FILE_NAME = "practice.json";

    explicit PracticeFile(std::filesystem::path path = {});

    /// FILE_NAME in the preferences store's folder; empty while the store is memory only.
    static std::filesystem::path BesidePreferences();

    LeitnerSchedule Load();
    /// True when written or memory only; false with an error line otherwise.
    bool Save(const LeitnerSchedule& schedule) const;

    const std::filesystem::path& Path() const { return file.Path(); }

private:
    engine::StoredJsonFile file;
};

}  // namespace practice
