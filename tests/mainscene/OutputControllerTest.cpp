#include "mainscene/OutputController.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/storage/Resources.h"
#include "packages/localization/Localization.h"
#include "tests/engine/EngineFixture.h"
#include "tests/utility/TempFolder.h"
#include "version3d/Manager3dVersion.h"

namespace {

using engine::LogLevel;
using engine::Ref;
using engine::SceneObject;
using localization::Localization;
using localization::PhraseTable;

constexpr int HOLE_COUNT = 8;

constexpr const char* PHRASES = R"({
  "languages": ["English", "German"],
  "phrases": {"Variant": {"English": "Variant ", "German": "Variante "}}
})";

std::shared_ptr<engine::Sprite> MakeSprite(const std::string& name) {
    auto pixels = std::make_shared<engine::Pixels>();
    pixels->width = pixels->height = 2;
    pixels->argb.assign(4, 0);
    return std::make_shared<engine::Sprite>(name, pixels);
}

Note MakeNote(const std::string& staffNoteName, std::vector<std::string> holeStrings) {
    Note note;
    note.name = "C5";
    note.staffNoteName = staffNoteName;
    for (std::size_t i = 0; i < holeStrings.size(); ++i) {
        note.noteVariants.push_back({"C5_" + std::to_string(i), holeStrings[i], false});
    }
    return note;
}

/// The degrees of a transform's world turn in the screen plane, in [0, 360).
float WorldTurn(const engine::Transform& transform) {
    const glm::vec3 x = transform.Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    const float degrees = glm::degrees(std::atan2(x.y, x.x));
    const float turn = std::fmod(degrees + 360.0f, 360.0f);
    return turn > 359.5f ? 0.0f : turn;
}

/// A view over a small tree shaped like the main screen: eight holes with their covers, the
/// texts, pages, variant panel, staff notes, photograph, play button and piano objects. The
/// fields are assigned before the component wakes, as in a loaded scene.
class OutputControllerTest : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Localization::SetTable(PhraseTable::Parse(PHRASES, "test phrases"));
        Localization::SetCurrentLanguage("English");

        SceneObject* controller = SceneObject::Create("Controller");
        controller->SetActive(false);
        view = controller->AddComponent<OutputController>();
        for (int i = 0; i < HOLE_COUNT; ++i) {
            view->holes.emplace_back(MakeHole(i, nullptr));
        }
        view->txtCurrentNote = AddText("TxtCurrentNote");
        view->txtVariant = AddText("TxtVariant");
        view->txnNotesType = AddText("TxnNotesType");
        view->variantsPanel = SceneObject::Create("VariantsPanel", nullptr, true);
        view->fingeringPage = SceneObject::Create("FingeringPage", nullptr, true);
        view->namingPage = SceneObject::Create("NamingPage", nullptr, true);
        SceneObject* staff = SceneObject::Create("StaffNotesParent", nullptr, true);
        for (const char* name : {"treble:C4", "treble:D4", "treble:C4"}) {
            SceneObject::Create(name, staff, true);
        }
        view->staffNotesParent = staff;
        view->imgPhoto =
            SceneObject::Create("ImgPhoto", nullptr, true)->AddComponent<engine::Image>();
        view->btnPlayImage =
            SceneObject::Create("BtnPlayImage", nullptr, true)->AddComponent<engine::Image>();
        view->playButtonImage = MakeSprite("play");
        view->stopButtonImage = MakeSprite("stop");
        controller->SetActive(true);
        view->LoadStaffNotes();  // once, as at scene start
    }

    void TearDown() override {
        Localization::SetTable(PhraseTable());
        EngineFixture::TearDown();
    }

    static SceneObject* MakeHole(int number, SceneObject* parent) {
        SceneObject* hole = SceneObject::Create("Hole" + std::to_string(number), parent, true);
        SceneObject::Create("Ring", hole, true);
        SceneObject* cover = SceneObject::Create("Cover", hole, true);
        SceneObject::Create("HalfCover", cover, true);
        SceneObject::Create("FullCover", cover, true);
        return hole;
    }

    static engine::Text* AddText(const std::string& name) {
        return SceneObject::Create(name, nullptr, true)->AddComponent<engine::Text>();
    }

    /// One letter per hole: 'o' open, 'x' closed, 'h' half-closed, '?' no valid state.
    std::string Chart() const {
        std::string chart;
        for (const auto& hole : view->holes) {
            const SceneObject* cover = hole->Child(1);
            const bool half = cover->Child(0)->ActiveSelf();
            const bool full = cover->Child(1)->ActiveSelf();
            if (!cover->ActiveSelf()) {
                chart += !half && full ? 'o' : '?';
            } else {
                chart += half && !full ? 'h' : !half && full ? 'x' : '?';
            }
        }
        return chart;
    }

    nlohmann::json Dump() const {
        nlohmann::json out;
        view->DumpFields(out);
        return out;
    }

    void Draw(const Note& note, int variant = 0, const std::string& name = "C") {
        view->SetCurrentNote(note, name, variant);
    }

    OutputController* view = nullptr;
};

// ---- the chart ----------------------------------------------------------------------------

struct HoleCase {
    const char* holes;
    const char* chart;
    std::vector<std::string> whole;
    std::vector<std::string> half;
};

class HoleStringTest : public OutputControllerTest,
                       public ::testing::WithParamInterface<HoleCase> {};

TEST_P(HoleStringTest, DrawsTheHolesAndStoresTheLists) {
    const HoleCase& hole = GetParam();
    Draw(MakeNote("treble:C4", {"0 1 2 3 4 5 6 7"}));  // every hole closed before
    Draw(MakeNote("treble:C4", {hole.holes}));
    EXPECT_EQ(Chart(), hole.chart) << "hole string '" << hole.holes << "'";
    EXPECT_EQ(Dump()["wholeHolesIndexes"], hole.whole);
    EXPECT_EQ(Dump()["halfHolesIndexes"], hole.half);
}

INSTANTIATE_TEST_SUITE_P(
    WellFormed, HoleStringTest,
    ::testing::Values(
        HoleCase{"1 2h 3", "oxhxoooo", {"1", "3"}, {"2"}},
        HoleCase{"2h 2", "ooxooooo", {"2"}, {"2"}},  // the closed pass runs last
        HoleCase{"0", "xooooooo", {"0"}, {}},
        HoleCase{"0h 1 2 3 4 5 6h 7h", "hxxxxxhh", {"1", "2", "3", "4", "5"}, {"0", "6", "7"}},
        HoleCase{"7 0", "xoooooox", {"7", "0"}, {}}));

TEST_F(OutputControllerTest, AnUpperCaseHIsNoHalfMarkerAndItsHoleIsNotDrawn) {
    Draw(MakeNote("treble:C4", {"1 3H"}));
    EXPECT_EQ(Chart(), "oxoooooo");
    EXPECT_EQ(Dump()["wholeHolesIndexes"], (std::vector<std::string>{"1", "3H"}));
    EXPECT_TRUE(Dump()["halfHolesIndexes"].empty());
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "'3H' (not a hole number)"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, HoleStringTest,
    ::testing::Values(HoleCase{"1  2", "oxxooooo", {"1", "", "2"}, {}},
                      HoleCase{" 1", "oxoooooo", {"", "1"}, {}},
                      HoleCase{"1 ", "oxoooooo", {"1", ""}, {}},
                      HoleCase{"h 2", "ooxooooo", {"2"}, {""}},
                      HoleCase{"2hh 1", "oxoooooo", {"1"}, {"2h"}},
                      HoleCase{"-1 +2 3", "oooxoooo", {"-1", "+2", "3"}, {}},
                      HoleCase{"8 9h 1", "oxoooooo", {"8", "1"}, {"9"}},
                      HoleCase{"x1 99999999999", "oooooooo", {"x1", "99999999999"}, {}}));

TEST_F(OutputControllerTest, AMalformedStringIsLoggedOnceAndTheRestOfTheNoteIsDrawn) {
    Note note = MakeNote("treble:D4", {"1  9 2h"});
    view->SetCurrentNote(note, "C#", 0);
    view->SetCurrentNote(note, "C#", 0);
    EXPECT_EQ(Chart(), "oxhooooo");
    EXPECT_EQ(view->txtCurrentNote->text, "C#");
    EXPECT_FALSE(view->staffNotesParent->Child(0)->ActiveSelf());
    EXPECT_TRUE(view->staffNotesParent->Child(1)->ActiveSelf());
    ASSERT_EQ(log.CountContaining(LogLevel::Warning, "hole string '1  9 2h'"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "'' (not a hole number) '9' (only 8 holes)"),
              1);
    Draw(MakeNote("treble:D4", {"1  2"}));
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "hole string '1  2'"), 1);
}

TEST_F(OutputControllerTest, AnEmptyHoleStringOpensEveryHoleAndKeepsListsAndPanel) {
    Draw(MakeNote("treble:C4", {"0 1", "1 2h 3", "4"}), 1);
    ASSERT_TRUE(view->variantsPanel->ActiveSelf());
    Draw(MakeNote("treble:C4", {""}));
    EXPECT_EQ(Chart(), "oooooooo");
    EXPECT_EQ(Dump()["wholeHolesIndexes"], (std::vector<std::string>{"1", "3"}));
    EXPECT_TRUE(view->variantsPanel->ActiveSelf());
    EXPECT_EQ(view->txtVariant->text, "Variant 2");
    view->ResetHoles();
    EXPECT_EQ(Chart(), "oxhxoooo");
}

TEST_F(OutputControllerTest, ResetHolesBeforeAnyFingeringOnlyOpensTheHoles) {
    view->holes[3]->Child(1)->SetActive(true);
    view->ResetHoles();
    EXPECT_EQ(Chart(), "oooooooo");
}

TEST_F(OutputControllerTest, AMissingOrDestroyedHoleIsSkipped) {
    SceneObject::Destroy(view->holes[2].Get());
    Frame();
    Draw(MakeNote("treble:C4", {"1 2 3"}));
    EXPECT_FALSE(view->holes[2]);
    EXPECT_TRUE(view->holes[3]->Child(1)->ActiveSelf());
}

// ---- variant label, name and pages --------------------------------------------------------

TEST_F(OutputControllerTest, TheVariantPanelShowsOnlyForSeveralFingerings) {
    Draw(MakeNote("treble:C4", {"1", "2", "3"}), 2);
    EXPECT_TRUE(view->variantsPanel->ActiveSelf());
    EXPECT_EQ(view->txtVariant->text, "Variant 3");
    Localization::SetCurrentLanguage("German");
    Draw(MakeNote("treble:C4", {"1", "2", "3"}), 0);
    EXPECT_EQ(view->txtVariant->text, "Variante 1");
    Draw(MakeNote("treble:C4", {"1"}));
    EXPECT_FALSE(view->variantsPanel->ActiveSelf());
}

TEST_F(OutputControllerTest, WithoutAVariantPhraseTheLabelIsTheNumberAlone) {
    Localization::SetCurrentLanguage("Klingon");
    Draw(MakeNote("treble:C4", {"1", "2"}), 1);
    EXPECT_EQ(view->txtVariant->text, "2");
}

TEST_F(OutputControllerTest, DoubleNamesGoOnTwoLines) {
    const Note note = MakeNote("treble:C4", {"1"});
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"A# / Bb", "A#\nBb"}, {"A / B / C", "A\nB"}, {"Do", "Do"},
        {"A/B", "A/B"},        {"A / ", "A\n"},       {"", ""}};
    for (const auto& [name, shown] : cases) {
        view->UpdateNaming(note, name);
        EXPECT_EQ(view->txtCurrentNote->text, shown) << "name '" << name << "'";
    }
}

TEST_F(OutputControllerTest, EveryDrawHidesTheNamingPageButKeepsItsFlag) {
    view->SetIsNamingPageActive(true);
    view->SetNamingPageActiveState(true);
    const Note note = MakeNote("treble:C4", {"1", "2"});
    Draw(note, 1);
    EXPECT_FALSE(view->namingPage->ActiveSelf());
    EXPECT_TRUE(view->IsNamingPageActive());
}

TEST_F(OutputControllerTest, PageStatesAndFlagsAreIndependent) {
    view->SetFingeringPageActiveState(true);
    EXPECT_TRUE(view->fingeringPage->ActiveSelf());
    EXPECT_FALSE(view->IsFingeringPageActive());
    view->SetIsFingeringPageActive(true);
    view->SetFingeringPageActiveState(false);
    EXPECT_FALSE(view->fingeringPage->ActiveSelf());
    EXPECT_TRUE(view->IsFingeringPageActive());
}

TEST_F(OutputControllerTest, PlayButtonShowsStopWhilePlayingThenPlayAgain) {
    view->SetPlayButtonState(true);
    EXPECT_EQ(view->btnPlayImage->sprite, view->stopButtonImage);
    view->SetPlayButtonState(false);
    EXPECT_EQ(view->btnPlayImage->sprite, view->playButtonImage);
}

TEST_F(OutputControllerTest, UpdateFluteNameSetsTheInstrumentLabel) {
    view->UpdateFluteName("Alto (baroque)");
    EXPECT_EQ(view->txnNotesType->text, "Alto (baroque)");
}

TEST_F(OutputControllerTest, AnOutOfRangeVariantDrawsTheNoteWithoutAFingering) {
    Draw(MakeNote("treble:D4", {"1 2"}));
    Draw(MakeNote("treble:C4", {"3"}), 4);
    EXPECT_EQ(Chart(), "oooooooo");
    EXPECT_TRUE(view->staffNotesParent->Child(0)->ActiveSelf());
    EXPECT_FALSE(view->staffNotesParent->Child(1)->ActiveSelf());
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "has no fingering 4"), 1);
}

// ---- staff notes and photographs ----------------------------------------------------------

TEST_F(OutputControllerTest, StaffNotesLoadedTwiceStillShowTheFirstExactMatchOnly) {
    view->LoadStaffNotes();
    EXPECT_EQ(Dump()["staffNotes"], 6);
    const auto shown = [this] {
        std::string states;
        for (const auto& child : view->staffNotesParent->Children()) {
            states += child->ActiveSelf() ? '1' : '0';
        }
        return states;
    };
    Draw(MakeNote("treble:C4", {"1"}));
    EXPECT_EQ(shown(), "100");
    Draw(MakeNote("treble:D4", {"1"}));
    EXPECT_EQ(shown(), "010");
    Draw(MakeNote("Treble:D4", {"1"}));
    EXPECT_EQ(shown(), "000");
}

class OutputControllerPhotoTest : public OutputControllerTest {
protected:
    void SetUp() override {
        OutputControllerTest::SetUp();
        std::filesystem::create_directories(root / "FlutePhotos");
        for (const char* name : {"C5_0", "C5_1"}) {
            std::ofstream(root / "FlutePhotos" / (std::string(name) + ".svg"))
                << R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="8">)"
                << R"(<rect width="4" height="8" fill="#123456"/></svg>)";
        }
        engine::Resources::SetRoot(root);
        view->LoadFlutePhotos();
    }
    TempFolder rootFolder;
    std::filesystem::path root = rootFolder.Path();
};

TEST_F(OutputControllerPhotoTest, ThePhotographFollowsTheVariantAndIsEmptyWhenMissing) {
    Note note = MakeNote("treble:C4", {"1", "2", "3"});
    Draw(note, 1);
    ASSERT_TRUE(view->imgPhoto->sprite);
    EXPECT_EQ(view->imgPhoto->sprite->Name(), "C5_1");
    EXPECT_TRUE(view->imgPhoto->Enabled());
    Draw(note, 2);  // no picture "C5_2"
    EXPECT_FALSE(view->imgPhoto->sprite);
    EXPECT_FALSE(view->imgPhoto->Enabled());
    Draw(note, 0);
    EXPECT_TRUE(view->imgPhoto->Enabled());
}

// ---- display kinds ------------------------------------------------------------------------

class DisplayKindTest : public OutputControllerTest {
protected:
    void SetUp() override {
        OutputControllerTest::SetUp();
        flute = SceneObject::Create("RectFlute", nullptr, true)->GetRectTransform();
        flute->pivot = {1.0f, 0.3f};
        flute->anchoredPosition = {-40.0f, 75.0f};
        photo = SceneObject::Create("BtnImgPhoto", nullptr, true)->GetRectTransform();
        photo->pivot = {1.0f, 0.8f};
        view->rectFlute = flute;
        view->rectBtnImgPhoto = photo;
    }
    engine::RectTransform* flute = nullptr;
    engine::RectTransform* photo = nullptr;
};

TEST_F(DisplayKindTest, SwitchesTurnPivotAndPlaceTheChart) {
    view->ToggleInstrumentDisplaying();
    EXPECT_EQ(view->DisplayMode(), InstrumentDisplayKind::Rotated);
    for (const auto& hole : view->holes) {
        EXPECT_FLOAT_EQ(WorldTurn(hole->GetTransform()), 0.0f);
    }
    EXPECT_FLOAT_EQ(WorldTurn(*photo), 0.0f);
    EXPECT_FLOAT_EQ(WorldTurn(*flute), 0.0f);
    EXPECT_EQ(flute->pivot, glm::vec2(0.0f, 0.3f));
    EXPECT_EQ(photo->pivot, glm::vec2(0.0f, 0.3f));  // the drawing's pivot y, not its own
    EXPECT_EQ(flute->anchoredPosition, glm::vec2(-40.0f, 0.0f));

    flute->anchoredPosition.y = 12.0f;
    view->ToggleInstrumentDisplaying();
    EXPECT_EQ(view->DisplayMode(), InstrumentDisplayKind::Normal);
    for (const auto& hole : view->holes) {
        EXPECT_NEAR(WorldTurn(hole->GetTransform()), 180.0f, 0.01f);
    }
    EXPECT_NEAR(WorldTurn(*photo), 180.0f, 0.01f);
    EXPECT_NEAR(WorldTurn(*flute), 180.0f, 0.01f);
    EXPECT_EQ(flute->pivot, glm::vec2(1.0f, 0.3f));
    EXPECT_EQ(photo->pivot, glm::vec2(1.0f, 0.3f));
    EXPECT_EQ(flute->anchoredPosition, glm::vec2(-40.0f, 0.0f));
}

TEST_F(DisplayKindTest, HolesOnTheDrawingAreTurnedBeforeTheDrawingCarriesThem) {
    // Authored in the Normal look: the drawing half-turned, its hole unturned on it.
    flute->SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    SceneObject* onDrawing = MakeHole(0, &flute->GetSceneObject());
    view->holes = {onDrawing};
    view->ToggleInstrumentDisplaying();
    EXPECT_FLOAT_EQ(WorldTurn(*flute), 0.0f);
    EXPECT_NEAR(WorldTurn(onDrawing->GetTransform()), 180.0f, 0.01f);
    view->ToggleInstrumentDisplaying();
    EXPECT_NEAR(WorldTurn(*flute), 180.0f, 0.01f);
    EXPECT_FLOAT_EQ(WorldTurn(onDrawing->GetTransform()), 0.0f);
}

// ---- the piano and the 3D text ------------------------------------------------------------

TEST_F(OutputControllerTest, ThePianoAndTheObjectsItCoversTakeTurns) {
    SceneObject* piano = SceneObject::Create("Piano", nullptr, true);
    piano->SetActive(false);
    SceneObject* staff = SceneObject::Create("Staff", nullptr, true);
    SceneObject* play = SceneObject::Create("BtnPlay", nullptr, true);
    view->piano = piano;
    view->toDisablePianoObjects = {staff, play};
    view->ShowHidePiano();
    EXPECT_TRUE(piano->ActiveSelf());
    EXPECT_FALSE(staff->ActiveSelf());
    EXPECT_FALSE(play->ActiveSelf());
    view->ShowHidePiano();
    EXPECT_FALSE(piano->ActiveSelf());
    EXPECT_TRUE(staff->ActiveSelf());
    EXPECT_TRUE(play->ActiveSelf());

    view->toDisablePianoObjects.clear();
    view->ShowHidePiano();
    EXPECT_TRUE(view->IsPianoShown());
    EXPECT_TRUE(piano->ActiveSelf());
    EXPECT_TRUE(staff->ActiveSelf());
}

TEST_F(OutputControllerTest, TheCameraTextShowsAtWakeUpOnlyInThe3DVersion) {
    for (const bool is3D : {false, true}) {
        SceneObject* versionObject = SceneObject::Create("Version");
        versionObject->AddComponent<Version3D::Manager3dVersion>()->Is3D = is3D;
        SceneObject* controller = SceneObject::Create("Controller " + std::to_string(is3D));
        controller->SetActive(false);
        auto* another = controller->AddComponent<OutputController>();
        SceneObject* text = SceneObject::Create("TextPositionCamera3D", nullptr, true);
        text->SetActive(false);
        another->textPositionCamera3D = text;
        controller->SetActive(true);
        EXPECT_EQ(text->ActiveSelf(), is3D);
        SceneObject::Destroy(versionObject);
        Frame();
    }
}

}  // namespace
