#include "mainscene/MainSceneController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "catalogue/HoleString.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Toggle.h"
#include "mainscene/Constants.h"
#include "packages/localization/Localization.h"
#include "tests/mainscene/KeyboardFixture.h"
#include "tests/utility/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::PlayerPrefs;
using localization::Localization;
using localization::PhraseTable;

// Scene start ends on the note at position 13 (the list entries start off, so the saved
// instrument's entry runs the switch); this test catalogue gives that note three fingerings.
constexpr size_t START_NOTE = 13;
constexpr const char* THIRD_FINGERING = "0 1 2h";
constexpr size_t DUPLICATED_FLUTE = 2;

constexpr const char* PHRASES = R"({
  "languages": ["English"],
  "phrases": {"Variant": {"English": "Variant "}}
})";

/// The shipped resources, in the empty folder `root`, with two changes to the instrument
/// catalogue: a third fingering for the first instrument's note at position 13, and a last
/// instrument that repeats the `name` of instrument 2 under another `fullName`.
void MakeResources(const fs::path& root) {
    const fs::path source = fs::path(FINGERHOLE_SOURCE_DIR) / "resources";
    fs::create_directories(root / "Json");
    for (const auto& entry : fs::directory_iterator(source)) {
        if (entry.path().filename() != "Json") {
            fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        }
    }
    fs::copy_file(source / "Json/naming_conventions.json", root / "Json/naming_conventions.json");
    std::ifstream in(source / "Json/flutes_settings.json");
    nlohmann::json flutes = nlohmann::json::parse(in);
    flutes[0]["notes"][START_NOTE]["noteVariants"].push_back(
        {{"photoName", "SopranoBaroque_third"}, {"holesIndexes", THIRD_FINGERING}});
    nlohmann::json copy = flutes[DUPLICATED_FLUTE];
    copy["fullName"] = "DuplicateFull";
    flutes.push_back(copy);
    std::ofstream(root / "Json/flutes_settings.json") << flutes.dump(1);
}

/// A hole string with its holes in order ("2h 0" → "0 2h").
std::string Normalised(const std::string& holeString) {
    std::vector<HoleString::Hole> holes = HoleString::Parse(holeString);
    std::sort(holes.begin(), holes.end(), [](const HoleString::Hole& a, const HoleString::Hole& b) {
        return a.number < b.number;
    });
    std::string text;
    for (const HoleString::Hole& hole : holes) {
        text.append(text.empty() ? "" : " ")
            .append(std::to_string(hole.number))
            .append(hole.half ? "h" : "");
    }
    return text;
}

/// The real main scene over that catalogue, with memory-only preferences and an audio
/// controller whose clips are one second long for every note.
class MainSceneControllerTest : public keyboard::test::KeyboardFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        MakeResources(resources.Path());
        engine::Resources::SetRoot(resources.Path());
        Localization::SetTable(PhraseTable::Parse(PHRASES, "test phrases"));
        Localization::SetCurrentLanguage("English");
        ASSERT_NO_FATAL_FAILURE(StartMainScene());
        ASSERT_EQ(scene->CurrentNote(), &Soprano().notes[START_NOTE]);
        ASSERT_EQ(scene->CurrentNote()->noteVariants.size(), 3u);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Localization::SetTable(PhraseTable{});
    }

    const Flute& Soprano() const { return scene->Flutes()[0]; }

    /// The chart as a hole string: covered holes in order, half-covered ones with "h".
    std::string DrawnHoles() const {
        std::string drawn;
        for (size_t i = 0; i < view->holes.size(); ++i) {
            const engine::SceneObject* cover = view->holes[i]->Child(1);
            if (!cover->ActiveSelf()) {
                continue;
            }
            const bool half = cover->Child(0)->ActiveSelf();
            drawn.append(drawn.empty() ? "" : " ")
                .append(std::to_string(i))
                .append(half ? "h" : "");
        }
        return drawn;
    }
    /// Checks that the view shows fingering `variant` of the current note.
    void ExpectDrawn(int variant) const {
        const Note& note = *scene->CurrentNote();
        EXPECT_EQ(DrawnHoles(), Normalised(note.noteVariants[variant].holesIndexes));
        if (note.noteVariants.size() > 1) {
            EXPECT_EQ(view->txtVariant->text, "Variant " + std::to_string(variant + 1));
        }
    }

    TempFolder resources;
};

// ---- fingerings ------------------------------------------------------------------------------

TEST_F(MainSceneControllerTest, ThreeFingeringsStepForwardWithWrapAndBackFromTheFirstToTheLast) {
    ExpectDrawn(0);
    const std::pair<bool, int> steps[] = {{true, 1},  {true, 2},  {true, 0},
                                          {false, 2}, {false, 1}, {false, 0}};
    for (const auto& [forward, expected] : steps) {
        SCOPED_TRACE((forward ? "NextVariant to " : "PrevVariant to ") + std::to_string(expected));
        forward ? scene->NextVariant() : scene->PrevVariant();
        EXPECT_EQ(scene->CurrentVariantIndex(), expected);
        ExpectDrawn(expected);
    }
    scene->NextVariant();
    scene->NextVariant();
    EXPECT_EQ(DrawnHoles(), Normalised(THIRD_FINGERING));
    EXPECT_EQ(scene->CurrentNote(), &Soprano().notes[START_NOTE]) << "the note stays";
}

TEST_F(MainSceneControllerTest, OneFingeringLeavesTheIndexAtZeroAndStillRedraws) {
    scene->NextNote(false);
    ASSERT_EQ(scene->CurrentNote()->noteVariants.size(), 1u);
    ASSERT_FALSE(scene->CurrentNote()->noteVariants[0].holesIndexes.empty());
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "NextVariant" : "PrevVariant");
        view->DisableHolesAll();
        forward ? scene->NextVariant() : scene->PrevVariant();
        EXPECT_EQ(scene->CurrentVariantIndex(), 0);
        ExpectDrawn(0);
    }
}

TEST_F(MainSceneControllerTest, ANewNoteStartsAtItsFirstFingeringAndTheNextVariantIsTheSecond) {
    scene->NextVariant();
    scene->NextVariant();
    scene->NextNote(false);
    EXPECT_EQ(scene->CurrentVariantIndex(), 0);
    scene->PrevNote(false);
    EXPECT_EQ(scene->CurrentNote(), &Soprano().notes[START_NOTE]);
    EXPECT_EQ(scene->CurrentVariantIndex(), 0);
    ExpectDrawn(0);
    scene->NextVariant();
    EXPECT_EQ(scene->CurrentVariantIndex(), 1);
    ExpectDrawn(1);

    scene->SetNoteByName("C6");
    EXPECT_EQ(scene->CurrentNote()->name, "C6");
    EXPECT_EQ(scene->CurrentVariantIndex(), 0);
    EXPECT_FALSE(audio->IsPlaying()) << "choosing a note by name plays nothing";
}

TEST_F(MainSceneControllerTest, ANoteNameMatchesExactlyOrTheNoteStaysAndIsRedrawnAtItsFirst) {
    scene->NextVariant();
    for (const char* name : {"c#6", "C#6 ", "", "X9"}) {
        SCOPED_TRACE(std::string("'") + name + "'");
        scene->SetNoteByName(name);
        EXPECT_EQ(scene->CurrentNote(), &Soprano().notes[START_NOTE]);
        EXPECT_EQ(scene->CurrentVariantIndex(), 0);
        ExpectDrawn(0);
    }
}

// ---- playing ---------------------------------------------------------------------------------

TEST_F(MainSceneControllerTest, PlayingAgainBeforeTheClipEndsKeepsStopUntilTheSecondClipEnds) {
    scene->PlayCurrentNote();
    EXPECT_TRUE(PlayButtonShowsStop());
    EXPECT_TRUE(audio->IsPlaying());
    Frames(30);  // half the clip
    scene->PlayCurrentNote();
    Frames(33);  // past the first clip's end
    EXPECT_TRUE(PlayButtonShowsStop()) << "the first play's reset must never fire";
    Frames(24);  // just before the second clip's end
    EXPECT_TRUE(PlayButtonShowsStop());
    Frames(6);
    EXPECT_FALSE(PlayButtonShowsStop());
}

TEST_F(MainSceneControllerTest, AMissingClipShowsStopThenPlayOnALaterFrame) {
    const std::string clip = scene->CurrentNote()->audioClipName;
    audio->sounds.erase(ClipKey(clip));
    scene->PlayCurrentNote();
    EXPECT_TRUE(PlayButtonShowsStop());
    EXPECT_FALSE(audio->IsPlaying());
    EXPECT_EQ(log.Count(LogLevel::Info, "Clip with name \"" + clip + "\" doesn't exist!"), 1);
    Frames(2);
    EXPECT_FALSE(PlayButtonShowsStop());
}

TEST_F(MainSceneControllerTest, StoppingThePendingResetLeavesThePictureToTheCaller) {
    scene->PlayCurrentNote();
    scene->StopTempCoroutine();
    Frames(90);
    EXPECT_TRUE(PlayButtonShowsStop()) << "the cancelled reset never runs";
    scene->StopTempCoroutine();  // again, on a stopped task
    scene->PlayCurrentNote();
    Frames(66);
    EXPECT_FALSE(PlayButtonShowsStop()) << "a new play schedules its own reset";
}

// ---- instruments and namings -----------------------------------------------------------------

TEST_F(MainSceneControllerTest,
       ChoosingAnInstrumentShowsItsFourteenthNoteStoresItAtOnceAndRebuildsOnlyWhenAsked) {
    const auto firstKey = keyboard->WhiteKeysList().front();
    scene->NextVariant();
    scene->SetFluteByName("AltoBaroque", false);
    const Flute& alto = scene->Flutes()[2];
    EXPECT_EQ(scene->CurrentFlute(), &alto);
    EXPECT_EQ(scene->CurrentNote(), &alto.notes[START_NOTE]);
    EXPECT_EQ(scene->CurrentVariantIndex(), 0);
    ExpectDrawn(0);
    EXPECT_EQ(PlayerPrefs::GetInt(Constants::ACTIVE_INSTRUMENT_KEY, -1), 2);
    Frame();
    EXPECT_TRUE(firstKey) << "no new keyboard without generateKeyboard";

    scene->SetFluteByName("TenorBaroque", true);
    Frame();
    EXPECT_FALSE(firstKey);
    ASSERT_FALSE(keyboard->WhiteKeysList().empty());
    EXPECT_EQ(keyboard->WhiteKeysList().front()->noteName, scene->Flutes()[4].notes[0].name);
    EXPECT_EQ(PlayerPrefs::GetInt(Constants::ACTIVE_INSTRUMENT_KEY, -1), 4);
}

TEST_F(MainSceneControllerTest,
       AnUnknownInstrumentChangesNoStateButRedrawsClosesThePageAndRebuilds) {
    scene->NextVariant();
    view->SetIsFingeringPageActive(true);
    view->SetFingeringPageActiveState(true);
    PlayerPrefs::SetInt(Constants::ACTIVE_INSTRUMENT_KEY, 5);
    const auto firstKey = keyboard->WhiteKeysList().front();

    scene->SetFluteByName("SopranoBaroque ", true);
    EXPECT_EQ(scene->CurrentFlute(), &Soprano());
    EXPECT_EQ(scene->CurrentNote(), &Soprano().notes[START_NOTE]);
    EXPECT_EQ(scene->CurrentVariantIndex(), 1) << "the index is state, and it stays";
    ExpectDrawn(0);
    EXPECT_FALSE(view->fingeringPage->ActiveSelf());
    EXPECT_FALSE(view->IsFingeringPageActive());
    EXPECT_EQ(PlayerPrefs::GetInt(Constants::ACTIVE_INSTRUMENT_KEY, -1), 5) << "nothing stored";
    Frame();
    EXPECT_FALSE(firstKey) << "the keyboard is rebuilt as asked";
    EXPECT_EQ(keyboard->WhiteKeysList().front()->noteName, Soprano().notes[0].name);
}

TEST_F(MainSceneControllerTest, AnUnknownNamingKeepsTheIndexStoresNothingAndClosesThePage) {
    scene->SetNamingByName("Solfege");
    const int solfege = scene->CurrentNamingConventionIndex();
    ASSERT_GT(solfege, 0);
    PlayerPrefs::SetInt(Constants::ACTIVE_NAMING_PROPERTY_KEY, 0);
    view->SetIsNamingPageActive(true);
    const std::string shown = view->txtCurrentNote->text;
    view->txtCurrentNote->text = "";

    scene->SetNamingByName("solfege");
    EXPECT_EQ(scene->CurrentNamingConventionIndex(), solfege);
    EXPECT_EQ(PlayerPrefs::GetInt(Constants::ACTIVE_NAMING_PROPERTY_KEY, -1), 0);
    EXPECT_FALSE(view->IsNamingPageActive());
    EXPECT_EQ(view->txtCurrentNote->text, shown) << "the name is drawn again";
}

TEST_F(MainSceneControllerTest, TwoInstrumentsOfOneNameBothSelectTheFirst) {
    const std::vector<Flute>& flutes = scene->Flutes();
    ASSERT_EQ(flutes.back().name, flutes[DUPLICATED_FLUTE].name);
    flutes.back().settingsButton->GetComponent<engine::Toggle>()->SetIsOn(true);
    EXPECT_EQ(scene->CurrentFlute(), &flutes[DUPLICATED_FLUTE]);
    EXPECT_EQ(PlayerPrefs::GetInt(Constants::ACTIVE_INSTRUMENT_KEY, -1),
              static_cast<int>(DUPLICATED_FLUTE));
}

}  // namespace
