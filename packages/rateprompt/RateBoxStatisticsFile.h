#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>

#include "engine/storage/StoredJsonFile.h"
#include "packages/rateprompt/RateBoxStatistics.h"

namespace rateprompt {

/// The prompt's own small JSON file, kept beside the preferences store and never inside it.
/// Written by temp file, flush and rename, so a crash leaves the old or the new record. A file
/// that cannot be read as statistics is renamed to "<file>.damaged-<UTC time>" with a warning
/// and fresh statistics are used; unknown entries are left out with one warning. Read with
/// BoundedJson's limits, written compactly. An empty path keeps everything in memory.
class RateBoxStatisticsFile {
public:
    static constexpr const char* FILE_NAME = "rate_prompt.json";

    explicit RateBoxStatisticsFile(std::filesystem::path path = {});

    /// FILE_NAME in the preferences store's folder; empty while the store is memory only.
    static std::filesystem::path BesidePreferences();

    /// The stored statistics; defaults when there is no file or it was set aside.
    RateBoxStatistics Load();
    /// True when written or memory only; false with an error line otherwise.
    bool Save(const RateBoxStatistics& statistics) const;

    const std::filesystem::path& Path() const { return file.Path(); }

private:
    void WarnOfUnknownEntries(const nlohmann::json& stored) const;

    engine::StoredJsonFile file;
};

}  // namespace rateprompt
