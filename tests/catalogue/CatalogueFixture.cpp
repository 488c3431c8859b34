#include "tests/catalogue/CatalogueFixture.h"

#include <fstream>

#include "engine/storage/Resources.h"

void CatalogueFixture::SetUp() {
    previousRoot = engine::Resources::Root();
    engine::Resources::SetRoot(root);
}

void CatalogueFixture::TearDown() {
    engine::Resources::SetRoot(previousRoot);
}

void CatalogueFixture::WriteFile(const std::string& relativePath, const std::string& text) const {
    const auto file = root / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

nlohmann::json CatalogueFixture::MakeFlute(const std::string& name, int noteCount) {
    nlohmann::json notes = nlohmann::json::array();
    for (int i = 0; i < noteCount; ++i) {
        const std::string noteName = name + "-" + std::to_string(i);
        notes.push_back({{"name", noteName},
                         {"staffNoteName", "Staff " + noteName},
                         {"noteVariants", {{{"photoName", noteName}, {"holesIndexes", "0 1 2h"}}}},
                         {"audioClipName", noteName},
                         {"midiNumber", std::to_string(60 + i)}});
    }
    return {{"name", name}, {"fullName", name + " full"}, {"notes", notes}};
}

nlohmann::json CatalogueFixture::MakeNaming(const std::string& name, const std::string& flute,
                                            int noteCount) {
    nlohmann::json notes = nlohmann::json::array();
    for (int i = 0; i < noteCount; ++i) {
        const std::string noteName = flute + "-" + std::to_string(i);
        notes.push_back({{"name", noteName}, {"nameByConvention", name + " " + noteName}});
    }
    return {{"name", name}, {"notes", notes}};
}
