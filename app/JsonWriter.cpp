#include "app/JsonWriter.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/EData.h"

namespace fs = std::filesystem;

namespace {

// Removes a half-written temporary file; anything else found at its path is not ours.
void DiscardTemp(const fs::path& temp) {
    std::error_code ignored;
    if (fs::is_regular_file(temp, ignored)) {
        fs::remove(temp, ignored);
    }
}

}  // namespace

void JsonWriter::Save(const nlohmann::json& obj) {
    const std::string text = obj.dump(2);
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    const fs::path target = std::string(conventionSettingsPath) + ".json";
    fs::path temp = target;
    temp += ".tmp";
    try {
        Game::Extensions::EData::Save(temp.string(), bytes);
        fs::rename(temp, target);
    } catch (...) {
        DiscardTemp(temp);
        throw;
    }
}
