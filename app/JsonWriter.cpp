#include "app/JsonWriter.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/storage/SafeFile.h"

namespace fs = std::filesystem;

void JsonWriter::Save(const nlohmann::json& obj) {
    // Dumping refuses text that is not UTF-8, so nothing is written for it.
    const std::string text = obj.dump(2);
    const fs::path target = std::string(conventionSettingsPath) + ".json";
    const engine::SafeFile::WriteResult written = engine::SafeFile::WriteAtomically(target, text);
    using Step = engine::SafeFile::Step;
    switch (written.failedAt) {
        case Step::None:
            return;
        case Step::Renaming:
            throw fs::filesystem_error("cannot rename", written.temp, target, written.error);
        case Step::Opening:
            throw std::system_error(written.error,
                                    "cannot open for writing '" + written.path.string() + "'");
        case Step::CreatingFolder:
        case Step::Writing:
            break;
    }
    throw std::system_error(written.error, "cannot write '" + written.path.string() + "'");
}
