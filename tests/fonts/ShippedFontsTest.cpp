// The fonts the build ships, against the texts it ships.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/backend/Fonts.h"
#include "engine/core/LogCapture.h"
#include "engine/render/Utf8.h"

namespace fonts {
namespace {

namespace fs = std::filesystem;

void CollectTexts(const nlohmann::json& json, std::vector<std::string>& texts) {
    if (json.is_string()) {
        texts.push_back(json.get<std::string>());
    } else if (json.is_structured()) {
        for (const nlohmann::json& item : json) {
            CollectTexts(item, texts);
        }
    }
}

TEST(ShippedFonts, DrawEveryTextOfThePhraseTableAndTheCatalogueWithoutAMissingCharacter) {
    std::vector<std::string> texts;
    for (const char* file : {"Localization/Phrases.json", "Json/flutes_settings.json",
                             "Json/naming_conventions.json"}) {
        std::ifstream in(fs::path(FINGERHOLE_RESOURCES_DIR) / file);
        CollectTexts(nlohmann::json::parse(in), texts);
    }
    ASSERT_GT(texts.size(), 100u);
    // The CJK font is a small cut of the whole one.
    EXPECT_LT(fs::file_size(fs::path(FINGERHOLE_RESOURCES_DIR) / "Fonts/WenQuanYiMicroHei.ttf"),
              500u * 1024u);

    engine::LogCapture log;
    ASSERT_TRUE(engine::Fonts::Initialize(fs::path(FINGERHOLE_RESOURCES_DIR) / "Fonts"));
    for (const std::string& text : texts) {
        for (char32_t code : engine::Utf8::Decode(text)) {
            engine::Fonts::FaceFor(code, false);
        }
    }
    engine::Fonts::Shutdown();
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

}  // namespace
}  // namespace fonts
