#include "ShippedContent.h"

#include <filesystem>
#include <stdexcept>

#include "SceneDumpFile.h"

namespace e2e::test {

namespace {

nlohmann::json ReadResource(const char* path) {
    return SceneDumpFile::ReadJson(std::filesystem::path(FINGERHOLE_RESOURCES) / path);
}

}  // namespace

ShippedContent::ShippedContent()
    : flutes(ReadResource("Json/flutes_settings.json")),
      naming(ReadResource("Json/naming_conventions.json")),
      phrases(ReadResource("Localization/Phrases.json")) {}

const ShippedContent& ShippedContent::Get() {
    static const ShippedContent content;
    return content;
}

std::string ShippedContent::Name(std::size_t convention, const std::string& noteName) const {
    for (const nlohmann::json& item : naming.at(convention)["notes"]) {
        if (item["name"] == noteName) {
            return item["nameByConvention"];
        }
    }
    throw std::runtime_error("no name for " + noteName);
}

std::string ShippedContent::Shown(std::size_t convention, const std::string& noteName) const {
    std::string text = Name(convention, noteName);
    if (const auto cut = text.find(" / "); cut != std::string::npos) {
        text = text.substr(0, cut) + "\n" + text.substr(cut + 3);
    }
    return text;
}

std::string ShippedContent::Phrase(const std::string& name, const std::string& language) const {
    return phrases["phrases"].at(name).at(language);
}

}  // namespace e2e::test
