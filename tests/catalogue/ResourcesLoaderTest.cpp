#include "catalogue/ResourcesLoader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/render/Sprite.h"
#include "tests/catalogue/CatalogueFixture.h"

namespace {

using engine::LogLevel;
using nlohmann::json;

const char* FLUTES_FILE = "Json/flutes_settings.json";
const char* NAMING_FILE = "Json/naming_conventions.json";

class ResourcesLoaderTest : public CatalogueFixture {
protected:
    std::vector<std::string> FluteNames(const std::vector<Flute>& flutes) {
        std::vector<std::string> names;
        for (const Flute& flute : flutes) {
            names.push_back(flute.name);
        }
        return names;
    }
};

TEST_F(ResourcesLoaderTest, GoodCataloguesLoadInFileOrder) {
    WriteFile(FLUTES_FILE, json::array({MakeFlute("Soprano"), MakeFlute("Alto", 20)}).dump());
    WriteFile(NAMING_FILE, json::array({MakeNaming("Letters", "Soprano")}).dump());
    engine::LogCapture log;

    const auto flutes = ResourcesLoader::ReadFlutes();
    EXPECT_TRUE(flutes.Clean());
    EXPECT_EQ(FluteNames(flutes.records), (std::vector<std::string>{"Soprano", "Alto"}));
    EXPECT_EQ(flutes.records[1].notes.size(), 20u);
    EXPECT_EQ(ResourcesLoader::LoadFlutes().size(), 2u);

    const auto namings = ResourcesLoader::LoadNamingConventions();
    ASSERT_EQ(namings.size(), 1u);
    EXPECT_EQ(namings[0].GetNoteName("Soprano-12"), "Letters Soprano-12");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesLoaderTest, MissingCatalogueIsRefusedWithItsName) {
    engine::LogCapture log;
    const auto flutes = ResourcesLoader::ReadFlutes();
    EXPECT_TRUE(flutes.Refused());
    EXPECT_TRUE(flutes.records.empty());
    EXPECT_NE(flutes.refusal.find("no such file"), std::string::npos);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "catalogue 'Json/flutes_settings' refused"), 1);
    EXPECT_TRUE(ResourcesLoader::LoadNamingConventions().empty());
}

TEST_F(ResourcesLoaderTest, BrokenFilesAreRefusedWithTheFault) {
    const std::string deep = std::string(33, '[') + std::string(33, ']');
    const struct {
        std::string text;
        const char* fault;
    } cases[] = {
        {"", "not valid JSON"},
        {"[{\"name\": \"Soprano\",", "not valid JSON"},
        {"[1] trailing", "not valid JSON"},
        {"[\"\xff\xfe\"]", "not valid JSON"},
        {R"({"name": "Soprano", "notes": []})", "not a JSON array of entries (it is an object)"},
        {"\"flutes\"", "not a JSON array of entries (it is a string)"},
        {"[]", "the array holds no entries"},
        {"[1, \"two\", null]", "none of its 3 entries is usable"},
        {deep, "nested deeper than 32 levels"},
        {std::string(40, '['), "nested deeper than 32 levels"},
    };
    for (const auto& c : cases) {
        WriteFile(FLUTES_FILE, c.text);
        engine::LogCapture log;
        const auto flutes = ResourcesLoader::ReadFlutes();
        EXPECT_TRUE(flutes.records.empty()) << c.text;
        EXPECT_NE(flutes.refusal.find(c.fault), std::string::npos) << flutes.refusal;
        const std::string file = (root / FLUTES_FILE).string();
        EXPECT_EQ(
            log.CountContaining(LogLevel::Error, "catalogue '" + file + "' refused: " + c.fault), 1)
            << c.text;
    }
}

TEST_F(ResourcesLoaderTest, NestingUpToTheLimitIsParsed) {
    // 32 open containers: the array, its object, "notes", ..., then arrays inside an unknown key.
    json flute = MakeFlute("Soprano");
    json nested = json::array();
    for (int depth = 3; depth < ResourcesLoader::MAX_NESTING; ++depth) {
        nested = json::array({nested});
    }
    flute["comment"] = nested;
    WriteFile(FLUTES_FILE, json::array({flute}).dump());
    EXPECT_TRUE(ResourcesLoader::ReadFlutes().Clean());

    flute["comment"] = json::array({nested});
    WriteFile(FLUTES_FILE, json::array({flute}).dump());
    engine::LogCapture log;
    EXPECT_TRUE(ResourcesLoader::ReadFlutes().Refused());
}

TEST_F(ResourcesLoaderTest, OversizedFileIsRefusedUnread) {
    std::string text = json::array({MakeFlute("Soprano")}).dump();
    text.append(ResourcesLoader::MAX_CATALOGUE_BYTES, ' ');
    WriteFile(FLUTES_FILE, text);
    engine::LogCapture log;
    const auto flutes = ResourcesLoader::ReadFlutes();
    EXPECT_TRUE(flutes.records.empty());
    EXPECT_NE(flutes.refusal.find("more than the limit of 4194304"), std::string::npos);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "refused"), 1);

    EXPECT_TRUE(ResourcesLoader::ParseFlutes(text, "memory").Refused());
}

TEST_F(ResourcesLoaderTest, InvalidInstrumentIsLeftOutAndTheOthersLoad) {
    const auto withNote = [](json flute, const char* key, json value) {
        flute["notes"][5][key] = std::move(value);
        return flute;
    };
    const auto withHoles = [](json flute, const char* holes) {
        flute["notes"][5]["noteVariants"][0]["holesIndexes"] = holes;
        return flute;
    };
    const auto withKeys = [](json flute, const char* keyedHoles) {
        flute["keyedHoles"] = keyedHoles;
        return flute;
    };
    const struct {
        json flute;
        const char* fault;
    } cases[] = {
        {MakeFlute("Bad", 13), "instrument 'Bad' left out: it has 13 notes, at least 14"},
        {withNote(MakeFlute("Bad"), "noteVariants", json::array()),
         "instrument 'Bad' left out: note 'Bad-5' has no fingering"},
        {withNote(MakeFlute("Bad"), "noteVariants", nullptr), "note 'Bad-5' has no fingering"},
        {withNote(MakeFlute("Bad"), "midiNumber", "6O"),
         "note 'Bad-5' has midiNumber '6O', not a decimal integer"},
        {withNote(MakeFlute("Bad"), "midiNumber", ""), "note 'Bad-5' has midiNumber ''"},
        {withNote(MakeFlute("Bad"), "midiNumber", "128"), "midiNumber '128', outside 0 to 127"},
        {withNote(MakeFlute("Bad"), "midiNumber", 65),
         "instrument 'Bad' left out: note 'Bad-5': 'midiNumber' is a number, not a string"},
        {withHoles(MakeFlute("Bad"), "0  1"),
         "note 'Bad-5' has a malformed hole string '0  1' in variant #1: token 2 is empty"},
        {withHoles(MakeFlute("Bad"), "0 1H"), "hole string '0 1H'"},
        {withHoles(MakeFlute("Bad"), "0 "), "hole string '0 '"},
        {withKeys(MakeFlute("Bad"), "6 7h"),
         "instrument 'Bad' left out: its keyedHoles '6 7h' mark a half hole"},
        {withKeys(MakeFlute("Bad"), "7 "), "its keyedHoles '7 ' are malformed"},
        {json::array({1}), "instrument #2 left out: is an array, not an object"},
    };
    for (const auto& c : cases) {
        const json file = json::array({MakeFlute("Soprano"), c.flute, MakeFlute("Alto")});
        engine::LogCapture log;
        const auto flutes = ResourcesLoader::ParseFlutes(file.dump(), "flutes.json");
        EXPECT_FALSE(flutes.Refused());
        EXPECT_EQ(FluteNames(flutes.records), (std::vector<std::string>{"Soprano", "Alto"}))
            << c.fault;
        ASSERT_EQ(flutes.leftOut.size(), 1u) << c.fault;
        EXPECT_NE(flutes.leftOut[0].find(c.fault), std::string::npos) << flutes.leftOut[0];
        EXPECT_EQ(log.Count(LogLevel::Error, "catalogue 'flutes.json': " + flutes.leftOut[0]), 1);
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

TEST_F(ResourcesLoaderTest, EmptyConventionIsLeftOut) {
    json empty = MakeNaming("Empty", "Soprano", 0);
    json bad = MakeNaming("Typed", "Soprano");
    bad["notes"][3]["nameByConvention"] = 3;
    const json file =
        json::array({empty, MakeNaming("Letters", "Soprano"), bad, json{{"name", "Nothing"}}});
    engine::LogCapture log;
    const auto namings = ResourcesLoader::ParseNamingConventions(file.dump(), "naming.json");
    ASSERT_EQ(namings.records.size(), 1u);
    EXPECT_EQ(namings.records[0].name, "Letters");
    ASSERT_EQ(namings.leftOut.size(), 3u);
    EXPECT_EQ(namings.leftOut[0], "naming convention 'Empty' left out: it has no note names");
    EXPECT_NE(namings.leftOut[1].find("naming convention 'Typed' left out: entry 'Soprano-3': "
                                      "'nameByConvention' is a number"),
              std::string::npos);
    EXPECT_EQ(namings.leftOut[2], "naming convention 'Nothing' left out: it has no note names");
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "catalogue 'naming.json': naming convention"),
              3);
}

TEST_F(ResourcesLoaderTest, PhotosAreThePicturesOfTheirFolderByName) {
    for (const char* name : {"b", "a"}) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 3, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        const auto file = root / "FlutePhotos" / (std::string(name) + ".png");
        std::filesystem::create_directories(file.parent_path());
        ASSERT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
    }
    WriteFile("FlutePhotos/broken.png", "not a picture");
    engine::LogCapture log;

    const auto photos = ResourcesLoader::LoadFlutePhotos();
    ASSERT_EQ(photos.size(), 2u);
    EXPECT_EQ(photos[0]->Name(), "a");
    EXPECT_EQ(photos[1]->Name(), "b");
    EXPECT_EQ(photos[0]->Height(), 3);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "broken.png"), 1);
}

}  // namespace
