#include "tools/content_check/ContentChecker.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <functional>
#include <map>

#include "engine/core/LogCapture.h"
#include "engine/storage/Resources.h"
#include "tests/catalogue/CatalogueFixture.h"

namespace {

using nlohmann::json;

// A small, sound content set that each test breaks in one place before writing it out.
struct Content {
    json flutes = json::array(
        {CatalogueFixture::MakeFlute("Soprano"), CatalogueFixture::MakeFlute("Alto", 15)});
    json namings = json::array();
    json phrases;
    std::vector<std::string> clips;
    std::vector<std::string> photos;
    /// Written last, over anything else: relative path to bytes.
    std::map<std::string, std::string> extraFiles;

    Content() {
        json letters = CatalogueFixture::MakeNaming("Letters", "Soprano");
        json solfege = CatalogueFixture::MakeNaming("Solfege", "Soprano");
        const json alto = CatalogueFixture::MakeNaming("x", "Alto", 15);
        for (const json& item : alto["notes"]) {
            letters["notes"].push_back(item);
            solfege["notes"].push_back(item);
        }
        namings = json::array({letters, solfege});

        json texts = json::object();
        std::vector<std::string> names(std::begin(ContentChecker::FIXED_PHRASES),
                                       std::end(ContentChecker::FIXED_PHRASES));
        for (const char* name :
             {"Soprano", "Soprano full", "Alto", "Alto full", "Letters", "Solfege"}) {
            names.push_back(name);
        }
        for (const std::string& name : names) {
            texts[name] = {{"English", name + " en"}, {"German", name + " de"}};
        }
        phrases = {{"languages", {"English", "German"}}, {"phrases", texts}};

        for (const json& flute : flutes) {
            for (const json& note : flute["notes"]) {
                // Clips are matched without regard to case.
                std::string clip = note["audioClipName"];
                std::transform(clip.begin(), clip.end(), clip.begin(), ::toupper);
                clips.push_back(clip);
                photos.push_back(note["noteVariants"][0]["photoName"]);
            }
        }
    }
};

// True when text is pattern with each '*' standing for any text (temp paths, parser messages).
bool MatchesWildcards(std::string_view text, std::string_view pattern) {
    const auto star = pattern.find('*');
    if (star == std::string_view::npos) {
        return text == pattern;
    }
    if (!text.starts_with(pattern.substr(0, star))) {
        return false;
    }
    const std::string_view rest = pattern.substr(star + 1);
    for (std::size_t from = star; from <= text.size(); ++from) {
        if (MatchesWildcards(text.substr(from), rest)) {
            return true;
        }
    }
    return false;
}

class ContentCheckerTest : public CatalogueFixture {
protected:
    void Write(const Content& content) {
        WriteFile("Json/flutes_settings.json", content.flutes.dump(1));
        WriteFile("Json/naming_conventions.json", content.namings.dump(1));
        WriteFile("Localization/Phrases.json", content.phrases.dump(1));
        for (const std::string& clip : content.clips) {
            WriteFile("Sounds/" + clip + ".wav", "");
        }
        for (const std::string& photo : content.photos) {
            WritePicture(photo);
        }
        for (const auto& [path, bytes] : content.extraFiles) {
            WriteFile(path, bytes);
        }
    }

    void WritePicture(const std::string& name) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
        const auto file = root / "FlutePhotos" / (name + ".png");
        std::filesystem::create_directories(file.parent_path());
        IMG_SavePNG(surface, file.string().c_str());
        SDL_FreeSurface(surface);
    }

    std::vector<std::string> Check(bool photos = false) {
        engine::LogCapture quiet;
        ContentChecker checker(root);
        checker.SetCheckPhotos(photos);
        return checker.Run();
    }
};

TEST_F(ContentCheckerTest, SoundContentHasNoFault) {
    Write(Content{});
    EXPECT_EQ(Check(), std::vector<std::string>{});
    EXPECT_EQ(Check(true), std::vector<std::string>{});
    EXPECT_EQ(engine::Resources::Root(), root) << "the checker restores the resource root";
}

TEST_F(ContentCheckerTest, EachBreakIsOneFaultLine) {
    const struct {
        const char* fault;
        std::function<void(Content&)> breakIt;
    } cases[] = {
        {"catalogue '*flutes_settings.json': instrument 'Alto' left out: it has 13 notes, at "
         "least 14 are needed",
         [](Content& c) {
             c.flutes[1]["notes"].erase(14);
             c.flutes[1]["notes"].erase(13);
         }},
        {"catalogue '*naming_conventions.json' refused: not valid JSON*",
         [](Content& c) { c.extraFiles["Json/naming_conventions.json"] = "}"; }},
        {"instrument name 'Soprano' is used more than once",
         [](Content& c) { c.flutes[1]["name"] = "Soprano"; }},
        {"naming convention name 'Letters' is used more than once",
         [](Content& c) { c.namings[1]["name"] = "Letters"; }},
        {"instrument 'Alto': note name 'Alto-0' is used more than once",
         [](Content& c) { c.flutes[1]["notes"][14]["name"] = "Alto-0"; }},
        {"instrument 'Soprano', note 'Soprano-3', variant #2: hole 8 is outside 0 to 7",
         [](Content& c) {
             c.flutes[0]["notes"][3]["noteVariants"].push_back(
                 {{"photoName", "Soprano-3"}, {"holesIndexes", "0 7h 8"}});
         }},
        {"naming convention 'Solfege' has no name for note 'Alto-14' (instrument 'Alto')",
         [](Content& c) { c.namings[1]["notes"].erase(c.namings[1]["notes"].size() - 1); }},
        {"naming convention 'Letters' has an empty name for note 'Soprano-2'",
         [](Content& c) { c.namings[0]["notes"][2]["nameByConvention"] = ""; }},
        {"instrument 'Alto', note 'Alto-4': clip 'Alto-4' is not in Sounds/",
         [](Content& c) { std::erase(c.clips, "ALTO-4"); }},
        {"instrument 'Alto', note 'Alto-5': no audioClipName",
         [](Content& c) { c.flutes[1]["notes"][5].erase("audioClipName"); }},
        {"phrase 'Alto full' has no text in German",
         [](Content& c) { c.phrases["phrases"]["Alto full"].erase("German"); }},
        {"phrase 'RateBox message' has no text in English, German",
         [](Content& c) { c.phrases["phrases"].erase("RateBox message"); }},
        {"phrase 'Solfege' has no text in English",
         [](Content& c) { c.phrases["phrases"]["Solfege"]["English"] = ""; }},
        {"phrase table Localization/Phrases has no language",
         [](Content& c) { c.phrases = json::array(); }},
        {"picture name 'Soprano-1' is used more than once in FlutePhotos/",
         [](Content& c) { c.extraFiles["FlutePhotos/Soprano-1.jpg"] = ""; }},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(root);
        Content content;
        c.breakIt(content);
        Write(content);
        const auto faults = Check();
        ASSERT_EQ(faults.size(), 1u) << c.fault << "\n" << ::testing::PrintToString(faults);
        EXPECT_TRUE(MatchesWildcards(faults[0], c.fault)) << faults[0] << "\nexpected: " << c.fault;
    }
}

TEST_F(ContentCheckerTest, PhotosAreCheckedOnlyWhenAsked) {
    Content content;
    content.photos.erase(content.photos.begin() + 2);
    content.flutes[0]["notes"][0]["noteVariants"][0].erase("photoName");
    Write(content);
    WriteFile("FlutePhotos/Soprano-3.png", "not a picture");
    EXPECT_EQ(Check(), std::vector<std::string>{});
    EXPECT_EQ(Check(true),
              (std::vector<std::string>{
                  "instrument 'Soprano', note 'Soprano-0', variant #1: photo '' is not a "
                  "readable picture in FlutePhotos/",
                  "instrument 'Soprano', note 'Soprano-2', variant #1: photo 'Soprano-2' is not "
                  "a readable picture in FlutePhotos/",
                  "instrument 'Soprano', note 'Soprano-3', variant #1: photo 'Soprano-3' is not "
                  "a readable picture in FlutePhotos/"}));
}

TEST_F(ContentCheckerTest, EmptyFolderReportsEveryMissingPart) {
    EXPECT_EQ(Check().size(), 3u);  // two catalogues refused, no phrase table
}

}  // namespace
