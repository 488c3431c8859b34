#include "tools/photos/FlutePhotoBatch.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include "engine/core/LogCapture.h"
#include "engine/storage/Resources.h"
#include "tests/photos/PhotoTestSupport.h"
#include "tests/tools/ShellCommand.h"
#include "tests/utility/TempFolder.h"
#include "tools/photos/FingeringPictureRenderer.h"
#include "tools/photos/Palette.h"

namespace photos {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

json Variant(const std::string& photoName, const std::string& holes, bool bell = false) {
    json variant = {{"photoName", photoName}, {"holesIndexes", holes}};
    if (bell) {
        variant["bellClosed"] = true;
    }
    return variant;
}

json Instrument(const std::string& name, json notes) {
    return {{"name", name}, {"fullName", name + "Full"}, {"notes", std::move(notes)}};
}

// Two instruments far too short for the app, one fingering with a malformed hole string:
// the pictures are drawn all the same.
json FixtureCatalogue() {
    return json::array(
        {Instrument(
             "SopranoBaroque",
             {{{"name", "C5"},
               {"noteVariants",
                {Variant("S_C5_0", "0 1 2 3 4 5 6 7"), Variant("S_C5_1", "0 1 x 3")}}},
              {{"name", "C#7"}, {"noteVariants", {Variant("S_Cs7_0", "0h 1 3 4 6", true)}}}}),
         Instrument("BassBaroque",
                    {{{"name", "F3"}, {"noteVariants", {Variant("B_F3_0", "0h 2")}}}})});
}

std::set<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

SurfacePtr LoadPicture(const fs::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (loaded == nullptr) {
        return nullptr;
    }
    SurfacePtr picture(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(loaded);
    return picture;
}

bool IsFingertip(Colour pixel) {
    return test::Near(pixel, Palette::SKIN, 10) || test::Near(pixel, Palette::NAIL, 10);
}

class FlutePhotoBatchTest : public testing::Test {
protected:
    void SetUp() override { previousRoot = engine::Resources::Root(); }
    void TearDown() override { engine::Resources::SetRoot(previousRoot); }

    std::optional<std::vector<Flute>> ReadCatalogueText(const std::string& text) {
        folder.Write("resources/Json/flutes_settings.json", text);
        engine::Resources::SetRoot(folder.Path() / "resources");
        return FlutePhotoBatch::ReadCatalogue();
    }

    std::vector<Flute> Fixture() { return ReadCatalogueText(FixtureCatalogue().dump()).value(); }

    fs::path Output() const { return folder.Path() / "FlutePhotos"; }

    TempFolder folder;
    fs::path previousRoot;
};

TEST_F(FlutePhotoBatchTest, DrawsOnePictureAtTheAppSizePerPhotoName) {
    const FlutePhotoBatch::Report report = FlutePhotoBatch::RenderAll(Fixture(), Output());
    EXPECT_EQ(report.written, 4);
    EXPECT_EQ(report.failed, 0);
    EXPECT_EQ(FilesIn(Output()),
              (std::set<std::string>{"S_C5_0.png", "S_C5_1.png", "S_Cs7_0.png", "B_F3_0.png"}));
    for (const auto& name : FilesIn(Output())) {
        const SurfacePtr picture = LoadPicture(Output() / name);
        ASSERT_TRUE(picture) << name;
        EXPECT_EQ(picture->w, FingeringLayout::WIDTH) << name;
        EXPECT_EQ(picture->h, FingeringLayout::HEIGHT) << name;
    }
}

TEST_F(FlutePhotoBatchTest, AMalformedHoleStringIsLoggedAndDrawnWithItsValidHoles) {
    const std::vector<Flute> flutes = Fixture();
    engine::LogCapture log;
    const FlutePhotoBatch::Report report = FlutePhotoBatch::RenderAll(flutes, Output());
    EXPECT_EQ(report.faulty, 1);
    EXPECT_EQ(report.failed, 0);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error,
                                  "instrument 'SopranoBaroque', note 'C5', fingering 'S_C5_1': "
                                  "malformed hole string '0 1 x 3': token 3 'x'"),
              1);

    const SurfacePtr picture = LoadPicture(Output() / "S_C5_1.png");
    ASSERT_TRUE(picture);
    const FingeringLayout layout(InstrumentLook::ForInstrument("SopranoBaroque"));
    for (int hole : {0, 1, 3}) {
        EXPECT_TRUE(IsFingertip(test::PixelAt(picture.get(), layout.HoleCentre(hole))))
            << "hole " << hole;
    }
    EXPECT_TRUE(test::Near(test::PixelAt(picture.get(), layout.HoleCentre(2)), Palette::HOLE, 10));
}

TEST_F(FlutePhotoBatchTest, AReusedPhotoNameKeepsTheFirstFingeringsPicture) {
    const auto flutes = ReadCatalogueText(
        json::array({Instrument("AltoBaroque",
                                {{{"name", "F4"},
                                  {"noteVariants",
                                   {Variant("A_F4_0", "0 1 2"), Variant("A_F4_0", "4 5")}}}})})
            .dump());
    engine::LogCapture log;
    const FlutePhotoBatch::Report report = FlutePhotoBatch::RenderAll(flutes.value(), Output());
    EXPECT_EQ(report.written, 1);
    EXPECT_EQ(
        log.CountContaining(engine::LogLevel::Warning, "'A_F4_0': the photo name is used before"),
        1);
    const SurfacePtr picture = LoadPicture(Output() / "A_F4_0.png");
    ASSERT_TRUE(picture);
    const FingeringLayout layout(InstrumentLook::ForInstrument("AltoBaroque"));
    EXPECT_TRUE(IsFingertip(test::PixelAt(picture.get(), layout.HoleCentre(1))));
    EXPECT_FALSE(IsFingertip(test::PixelAt(picture.get(), layout.HoleCentre(4))));
}

TEST_F(FlutePhotoBatchTest, APhotoNameThatIsNoPlainFileNameGetsNoPicture) {
    for (const char* name : {"", ".", "..", "../escape", "sub/name", "back\\slash"}) {
        EXPECT_TRUE(FlutePhotoBatch::PhotoNameFault(name).has_value()) << name;
    }
    EXPECT_FALSE(FlutePhotoBatch::PhotoNameFault("SopranoBaroque_Cs5_0").has_value());
    EXPECT_FALSE(FlutePhotoBatch::PhotoNameFault(".hidden").has_value());

    const auto flutes = ReadCatalogueText(
        json::array({Instrument("TenorBaroque",
                                {{{"name", "C4"},
                                  {"noteVariants",
                                   {Variant("../escape", "0 1"), Variant("T_C4_0", "0 1")}}}})})
            .dump());
    engine::LogCapture log;
    const FlutePhotoBatch::Report report = FlutePhotoBatch::RenderAll(flutes.value(), Output());
    EXPECT_EQ(report.skipped, 1);
    EXPECT_EQ(report.failed, 0);
    EXPECT_EQ(report.written, 1);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "fingering '../escape' has no picture"),
              1);
    EXPECT_FALSE(fs::exists(folder.Path() / "escape.png"));
    EXPECT_EQ(FilesIn(Output()), std::set<std::string>{"T_C4_0.png"});
}

TEST_F(FlutePhotoBatchTest, RemovesOnlyPicturesNoFingeringNamesAnyMore) {
    folder.Write("FlutePhotos/Gone_C5_0.png", "an old picture");
    folder.Write("FlutePhotos/README.txt", "not a picture");
    folder.Write("FlutePhotos/S_C5_0.png", "replaced by the new picture");
    const FlutePhotoBatch::Report report = FlutePhotoBatch::RenderAll(Fixture(), Output());
    EXPECT_EQ(report.removed, 1);
    EXPECT_FALSE(fs::exists(Output() / "Gone_C5_0.png"));
    EXPECT_TRUE(fs::exists(Output() / "README.txt"));
    EXPECT_TRUE(LoadPicture(Output() / "S_C5_0.png"));
}

TEST_F(FlutePhotoBatchTest, AnOutputFolderThatCannotBeMadeIsAFailure) {
    folder.Write("blocked", "a file where the folder should be");
    engine::LogCapture log;
    const FlutePhotoBatch::Report report =
        FlutePhotoBatch::RenderAll(Fixture(), folder.Path() / "blocked" / "FlutePhotos");
    EXPECT_EQ(report.failed, 1);
    EXPECT_EQ(report.written, 0);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "cannot make the picture folder"), 1);
}

TEST_F(FlutePhotoBatchTest, AnUnusableCatalogueIsRefusedWithAReason) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"[{\"name\": \"Alto\"", "is not a JSON array"},
        {"{\"name\": \"Alto\"}", "is not a JSON array"},
        {"[]", "holds no readable instrument"},
        {"[{\"name\": 5}]", "holds no readable instrument"},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        EXPECT_FALSE(ReadCatalogueText(c.text).has_value()) << c.text;
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, c.reason), 1) << c.text;
    }
    engine::Resources::SetRoot(folder.Path() / "absent");
    engine::LogCapture log;
    EXPECT_FALSE(FlutePhotoBatch::ReadCatalogue().has_value());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "cannot be read"), 1);
}

TEST_F(FlutePhotoBatchTest, AnInstrumentWithAFieldOfTheWrongTypeIsLeftOut) {
    json catalogue = FixtureCatalogue();
    catalogue[0]["notes"] = "C5 D5";
    engine::LogCapture log;
    const auto flutes = ReadCatalogueText(catalogue.dump());
    ASSERT_TRUE(flutes.has_value());
    ASSERT_EQ(flutes->size(), 1u);
    EXPECT_EQ(flutes->front().name, "BassBaroque");
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "instrument #1 has no pictures"), 1);
}

using tools::test::CommandResult;
using tools::test::RunCommand;

std::string ToolCommand(const fs::path& resources, const fs::path& output) {
    return std::string("'") + FINGERHOLE_PHOTO_RENDERER + "' --resources '" + resources.string() +
           "' --output '" + output.string() + "'";
}

TEST_F(FlutePhotoBatchTest, ToolSucceedsDespiteAMalformedHoleStringAndFailsWithoutACatalogue) {
    folder.Write("resources/Json/flutes_settings.json", FixtureCatalogue().dump());
    const CommandResult drawn = RunCommand(ToolCommand(folder.Path() / "resources", Output()));
    EXPECT_EQ(drawn.exitCode, 0) << drawn.output;
    EXPECT_NE(drawn.output.find("error: instrument 'SopranoBaroque', note 'C5', fingering "
                                "'S_C5_1': malformed hole string"),
              std::string::npos)
        << drawn.output;
    EXPECT_EQ(FilesIn(Output()).size(), 4u);

    const CommandResult missing =
        RunCommand(ToolCommand(folder.Path() / "absent", folder.Path() / "Elsewhere"));
    EXPECT_EQ(missing.exitCode, 1) << missing.output;
    EXPECT_NE(missing.output.find("cannot be read"), std::string::npos) << missing.output;
    EXPECT_FALSE(fs::exists(folder.Path() / "Elsewhere"));

    const CommandResult usage =
        RunCommand(std::string("'") + FINGERHOLE_PHOTO_RENDERER + "' --output");
    EXPECT_EQ(usage.exitCode, 2) << usage.output;
    EXPECT_NE(usage.output.find("usage:"), std::string::npos) << usage.output;
}

}  // namespace
}  // namespace photos
