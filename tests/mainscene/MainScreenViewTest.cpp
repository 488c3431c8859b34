#include "scenes/MainScreenView.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "catalogue/ResourcesLoader.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "mainscene/InputController.h"
#include "mainscene/LongPressButton.h"
#include "mainscene/MainSceneController.h"
#include "mainscene/OutputController.h"
#include "scenes/SceneBuilder.h"
#include "scenes/StaffView.h"
#include "tests/engine/EngineFixture.h"
#include "tests/mainscene/ScreenRects.h"

namespace {
using screen::test::Describe;
using screen::test::Overlap;

using engine::SceneObject;
using scenes::StaffView;

/// First object named `name` in the tree under `root`, hidden ones included.
SceneObject* FindAnywhere(SceneObject* root, const std::string& name) {
    if (root->Name() == name) {
        return root;
    }
    for (const auto& child : root->Children()) {
        if (SceneObject* found = FindAnywhere(child.get(), name)) {
            return found;
        }
    }
    return nullptr;
}

/// The real main screen, built the way the main scene builds it: the controller's components
/// present but not yet awake, on a headless window of the chosen size.
class MainScreenViewTest : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Resources::SetRoot(FINGERHOLE_SOURCE_DIR "/resources");
    }

    void TearDown() override {
        engine::Application::SetBackend(nullptr);
        EngineFixture::TearDown();
    }

    void BuildScreen(int width = 540, int height = 960) {
        engine::BackendSettings settings;
        settings.width = width;
        settings.height = height;
        std::string error;
        ASSERT_TRUE(backend.Open(settings, error)) << error;
        engine::Application::SetBackend(&backend);
        canvas = SceneBuilder::Canvas("Canvas");
        controller = SceneObject::Create("Controller");
        controller->SetActive(false);
        sceneController = controller->AddComponent<MainSceneController>();
        view = controller->AddComponent<OutputController>();
        input = controller->AddComponent<InputController>();
        scenes::MainScreenView::Build(*canvas, *controller);
        Frame();  // the chart area fits itself to the height
    }

    SceneObject* Named(const std::string& name) {
        SceneObject* found = FindAnywhere(canvas, name);
        EXPECT_TRUE(found) << "no object named '" << name << "'";
        return found;
    }

    glm::vec4 ScreenRect(const std::string& name) {
        SceneObject* found = Named(name);
        return found ? found->GetRectTransform()->ScreenRect() : glm::vec4(0.0f);
    }

    engine::HeadlessBackend backend;
    SceneObject* canvas = nullptr;
    SceneObject* controller = nullptr;
    MainSceneController* sceneController = nullptr;
    OutputController* view = nullptr;
    InputController* input = nullptr;
};

TEST_F(MainScreenViewTest, NamesTheObjectsScriptsReach) {
    BuildScreen();
    for (const char* name :
         {"TopBar 2D",         "TopBar 3D",           "BtnHelp",        "BtnHelp3d",
          "BtnYouTube 2D",     "BtnYouTube 3D",       "BtnPiano 2D",    "BtnPiano 3D",
          "BtnNotesType",      "TxnNotesType",        "BtnPlay",        "BtnPlayImage",
          "BtnPlayStaff",      "StaffNotesParent",    "BtnFlute",       "VariantsPanel",
          "TxtVariant",        "BtnPrevVariant",      "BtnNextVariant", "BtnHideFingeringPage",
          "BtnHideNamingPage", "TextPositionCamera3D"}) {
        Named(name);
    }
    for (const char* tab : {"BtnNaming 2D", "BtnNaming 3D", "BtnFingering 2D", "BtnFingering 3D"}) {
        SceneObject* button = Named(tab);
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->GetComponent<engine::Button>());
        EXPECT_EQ(button->Child(0)->Name(), "Triangle") << tab;
    }
    EXPECT_EQ(Named("TxtCurrentNote")->Parent()->Name(), "BtnCurrentNote");
    EXPECT_EQ(Named("ImgPhoto")->Parent()->Name(), "BtnImgPhoto");
    for (const char* step : {"BtnUp", "BtnDown"}) {
        EXPECT_TRUE(Named(step)->GetComponent<LongPressButton>()) << step;
        EXPECT_TRUE(Named(step)->GetComponent<engine::Image>()) << step;
    }
    for (const char* hidden :
         {"FingeringPage", "NamingPage", "Piano", "VariantsPanel", "TextPositionCamera3D"}) {
        EXPECT_FALSE(Named(hidden)->ActiveSelf()) << hidden;
    }
    EXPECT_EQ(Named("Piano")->ChildCount(), 0);
}

TEST_F(MainScreenViewTest, HolesAreInCatalogueOrderWithTheirCoversOpen) {
    BuildScreen();
    ASSERT_EQ(view->holes.size(), 8u);
    SceneObject* flute = Named("RectFlute");
    for (int n = 0; n < 8; ++n) {
        SCOPED_TRACE("hole " + std::to_string(n));
        SceneObject* hole = view->holes[n].Get();
        ASSERT_TRUE(hole);
        EXPECT_EQ(hole->Name(), "Hole" + std::to_string(n));
        EXPECT_EQ(FindAnywhere(flute, hole->Name()), hole);
        ASSERT_EQ(hole->ChildCount(), 2);
        EXPECT_EQ(hole->Child(0)->Name(), "Ring");
        SceneObject* cover = hole->Child(1);
        EXPECT_EQ(cover->Name(), "Cover");
        ASSERT_EQ(cover->ChildCount(), 2);
        EXPECT_EQ(cover->Child(0)->Name(), "HalfCover");
        EXPECT_EQ(cover->Child(1)->Name(), "FullCover");
        EXPECT_FALSE(cover->ActiveSelf());
        EXPECT_FALSE(cover->Child(0)->ActiveSelf());
        EXPECT_TRUE(cover->Child(1)->ActiveSelf());
        for (SceneObject* layer : {hole->Child(0), cover->Child(0), cover->Child(1)}) {
            const auto* image = layer->GetComponent<engine::Image>();
            ASSERT_TRUE(image && image->sprite) << layer->Name() << " has no picture";
        }
    }
}

TEST_F(MainScreenViewTest, EveryFieldOfTheControllersIsAssigned) {
    BuildScreen();
    EXPECT_TRUE(view->txtCurrentNote && view->imgPhoto && view->variantsPanel && view->txtVariant &&
                view->txnNotesType && view->fingeringPage && view->namingPage &&
                view->staffNotesParent && view->btnPlayImage && view->textPositionCamera3D &&
                view->piano && view->rectBtnImgPhoto && view->rectFlute);
    ASSERT_TRUE(view->playButtonImage && view->stopButtonImage);
    EXPECT_EQ(view->playButtonImage->Name(), "icon_play");
    EXPECT_EQ(view->stopButtonImage->Name(), "icon_stop");
    EXPECT_EQ(view->btnPlayImage->sprite, view->playButtonImage);
    ASSERT_EQ(view->toDisablePianoObjects.size(), 1u);
    EXPECT_EQ(view->toDisablePianoObjects[0]->Name(), "BtnPlayStaff");

    const auto names = [](const std::vector<engine::Ref<engine::Button>>& buttons) {
        std::vector<std::string> result;
        for (const auto& button : buttons) {
            result.push_back(button ? button->GetSceneObject().Name() : "(none)");
        }
        return result;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(input->btnNaming), (Names{"BtnNaming 2D", "BtnNaming 3D"}));
    EXPECT_EQ(names(input->btnFingering), (Names{"BtnFingering 2D", "BtnFingering 3D"}));
    EXPECT_EQ(names(input->btnYouTube), (Names{"BtnYouTube 2D", "BtnYouTube 3D"}));
    EXPECT_EQ(names(input->btnPiano), (Names{"BtnPiano 2D", "BtnPiano 3D"}));
    EXPECT_EQ(names({input->btnCurrentNote, input->btnHelp, input->btnHelp3d, input->btnImgPhoto,
                     input->btnFlute, input->btnPlay, input->btnPlayStaff, input->btnNotesType,
                     input->btnHideNamingPage, input->btnHideFingeringPage, input->btnNextVariant,
                     input->btnPrevVariant}),
              (Names{"BtnCurrentNote", "BtnHelp", "BtnHelp3d", "BtnImgPhoto", "BtnFlute", "BtnPlay",
                     "BtnPlayStaff", "BtnNotesType", "BtnHideNamingPage", "BtnHideFingeringPage",
                     "BtnNextVariant", "BtnPrevVariant"}));
    ASSERT_TRUE(input->btnUp && input->btnDown);
    EXPECT_EQ(input->btnUp->GetSceneObject().Name(), "BtnUp");
    EXPECT_EQ(input->btnDown->GetSceneObject().Name(), "BtnDown");

    for (engine::RectTransform* list : {sceneController->flutesFingeringListParent.Get(),
                                        sceneController->namingListParent.Get()}) {
        ASSERT_TRUE(list);
        EXPECT_TRUE(list->GetSceneObject().GetComponent<engine::ToggleGroup>());
        EXPECT_TRUE(list->GetSceneObject().GetComponent<engine::VerticalLayoutGroup>());
    }
    EXPECT_EQ(sceneController->flutesFingeringListParent->GetSceneObject().Parent()->Parent(),
              view->fingeringPage.Get());
    EXPECT_EQ(sceneController->namingListParent->GetSceneObject().Parent()->Parent(),
              view->namingPage.Get());
}

TEST_F(MainScreenViewTest, EntryTemplatesStartOffWithTheLabelSecond) {
    BuildScreen();
    for (const std::string& path :
         {sceneController->flutesFingeringPrefab, sceneController->namingPrefab}) {
        SCOPED_TRACE(path);
        SceneObject* entry = engine::Templates::Instantiate(path);
        ASSERT_TRUE(entry);
        EXPECT_TRUE(entry->GetRectTransform());
        EXPECT_TRUE(entry->GetComponent<engine::Image>());
        auto* toggle = entry->GetComponent<engine::Toggle>();
        ASSERT_TRUE(toggle);
        EXPECT_FALSE(toggle->IsOn());
        ASSERT_TRUE(toggle->graphic);
        EXPECT_FALSE(toggle->graphic->ActiveSelf());
        ASSERT_GE(entry->ChildCount(), 2);
        EXPECT_TRUE(entry->Child(1)->GetComponent<engine::Text>());
        toggle->SetIsOn(true);
        EXPECT_TRUE(toggle->graphic->ActiveSelf());
    }
}

TEST_F(MainScreenViewTest, OneHiddenStaffNoteForEachCatalogueStaffNoteWithItsClef) {
    BuildScreen();
    std::set<std::string> expected;
    for (const Flute& flute : ResourcesLoader::LoadFlutes()) {
        for (const Note& note : flute.notes) {
            expected.insert(note.staffNoteName);
        }
    }
    ASSERT_FALSE(expected.empty());
    SceneObject* parent = view->staffNotesParent.Get();
    std::set<std::string> built;
    for (const auto& staffNote : parent->Children()) {
        SCOPED_TRACE(staffNote->Name());
        built.insert(staffNote->Name());
        EXPECT_FALSE(staffNote->ActiveSelf());
        const auto pitch = StaffView::ParseStaffNoteName(staffNote->Name());
        ASSERT_TRUE(pitch);
        SceneObject* clef = staffNote->FindChild("Clef");
        ASSERT_TRUE(clef && clef->GetComponent<engine::Image>()->sprite);
        EXPECT_EQ(clef->GetComponent<engine::Image>()->sprite->Name(),
                  pitch->clef == StaffView::Clef::Treble ? "staff_treble_clef" : "staff_bass_clef");
        EXPECT_TRUE(staffNote->FindChild("Head"));
        EXPECT_TRUE(staffNote->FindChild("Stem"));
        EXPECT_EQ(staffNote->FindChild("Accidental") != nullptr, pitch->accidental != 0);
    }
    EXPECT_EQ(built, expected);
    EXPECT_EQ(parent->ChildCount(), static_cast<int>(expected.size()));
}

TEST_F(MainScreenViewTest, StaffNotesCarryTheirLedgerLines) {
    BuildScreen();
    const auto ledgers = [this](const std::string& name) {
        SceneObject* note = FindAnywhere(view->staffNotesParent.Get(), name);
        if (!note) {
            ADD_FAILURE() << "no staff note " << name;
            return -1;
        }
        int count = 0;
        for (const auto& child : note->Children()) {
            count += child->Name().rfind("Ledger", 0) == 0 ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(ledgers("treble:C4"), 1);
    EXPECT_EQ(ledgers("treble:D4"), 0);
    EXPECT_EQ(ledgers("treble:G5"), 0);
    EXPECT_EQ(ledgers("treble:A5"), 1);
    EXPECT_EQ(ledgers("treble:G6"), 4);
    EXPECT_EQ(ledgers("bass:F2"), 0);
    EXPECT_EQ(ledgers("bass:C4"), 1);
    EXPECT_EQ(ledgers("bass:G4"), 3);
}

TEST(StaffNoteNameTest, ReadsClefPitchAndAccidental) {
    struct Case {
        const char* name;
        StaffView::Clef clef;
        int accidental;
        int step;
    };
    for (const Case& c : {Case{"treble:E4", StaffView::Clef::Treble, 0, 0},
                          Case{"treble:C4", StaffView::Clef::Treble, 0, -2},
                          Case{"treble:F#5", StaffView::Clef::Treble, 1, 8},
                          Case{"treble:G6", StaffView::Clef::Treble, 0, 16},
                          Case{"treble:Bb4", StaffView::Clef::Treble, -1, 4},
                          Case{"bass:G2", StaffView::Clef::Bass, 0, 0},
                          Case{"bass:F2", StaffView::Clef::Bass, 0, -1},
                          Case{"bass:A#3", StaffView::Clef::Bass, 1, 8}}) {
        const auto pitch = StaffView::ParseStaffNoteName(c.name);
        ASSERT_TRUE(pitch) << c.name;
        EXPECT_EQ(pitch->clef, c.clef) << c.name;
        EXPECT_EQ(pitch->accidental, c.accidental) << c.name;
        EXPECT_EQ(pitch->Step(), c.step) << c.name;
    }
    for (const char* bad :
         {"", "C4", "alto:C4", "treble:", "treble:H4", "treble:c4", "treble:C", "treble:C#",
          "treble:C##4", "treble:C4 ", "treble:C-1", "Treble:C4", "treble:C12"}) {
        EXPECT_FALSE(StaffView::ParseStaffNoteName(bad)) << "'" << bad << "'";
    }
}

struct ScreenSize {
    int width;
    int height;
};

class MainScreenLayoutTest : public MainScreenViewTest,
                             public ::testing::WithParamInterface<ScreenSize> {};

TEST_P(MainScreenLayoutTest, NothingOverlapsAndEverythingStaysOnScreen) {
    BuildScreen(GetParam().width, GetParam().height);
    const glm::vec2 window(GetParam().width, GetParam().height);
    // No banner is shown, so its strip belongs to the content.
    const float bottom = window.y;
    const glm::vec4 bar = ScreenRect("TopBar 2D");
    const std::vector<std::string> content = {"BtnDown",       "BtnCurrentNote", "BtnUp",
                                              "VariantsPanel", "RectFlute",      "BtnImgPhoto",
                                              "BtnPlay",       "BtnPlayStaff"};
    for (std::size_t i = 0; i < content.size(); ++i) {
        const glm::vec4 a = ScreenRect(content[i]);
        EXPECT_GE(a.x, 0.0f) << content[i] << Describe(a);
        EXPECT_LE(a.x + a.z, window.x + 0.5f) << content[i] << Describe(a);
        EXPECT_GE(a.y, bar.y + bar.w - 0.5f) << content[i] << " under the top bar";
        EXPECT_LE(a.y + a.w, bottom + 0.5f) << content[i] << " below the window";
        for (std::size_t j = i + 1; j < content.size(); ++j) {
            const glm::vec4 b = ScreenRect(content[j]);
            EXPECT_FALSE(Overlap(a, b))
                << content[i] << Describe(a) << " and " << content[j] << Describe(b);
        }
    }
    // The piano takes the staff's place on the bottom edge; the chart area makes room for it.
    view->ShowHidePiano();
    Frame();
    const glm::vec4 piano = ScreenRect("Piano");
    EXPECT_FALSE(Overlap(piano, ScreenRect("ChartArea")));
    EXPECT_NEAR(piano.y + piano.w, bottom, 0.5f);
    EXPECT_FALSE(view->staffNotesParent->ActiveInHierarchy());
    view->ShowHidePiano();
    Frame();

    const std::vector<std::string> barItems = {"BtnHelp",     "BtnNotesType",    "BtnYouTube 2D",
                                               "BtnPiano 2D", "BtnFingering 2D", "BtnNaming 2D"};
    for (std::size_t i = 0; i < barItems.size(); ++i) {
        const glm::vec4 a = ScreenRect(barItems[i]);
        EXPECT_TRUE(a.x >= 0.0f && a.x + a.z <= window.x + 0.5f) << barItems[i] << Describe(a);
        for (std::size_t j = i + 1; j < barItems.size(); ++j) {
            EXPECT_FALSE(Overlap(a, ScreenRect(barItems[j])))
                << barItems[i] << " and " << barItems[j];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PortraitShapes, MainScreenLayoutTest,
                         ::testing::Values(ScreenSize{540, 960}, ScreenSize{720, 960},
                                           ScreenSize{540, 1080}, ScreenSize{640, 960},
                                           ScreenSize{1080, 2340}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST_F(MainScreenViewTest, SwitchingTheDisplayKindTurnsTheChartOverInPlace) {
    BuildScreen();
    const glm::vec4 flute = ScreenRect("RectFlute");
    const glm::vec4 photo = ScreenRect("BtnImgPhoto");
    const float mouthpieceEnd = ScreenRect("Hole1").y;
    view->ToggleInstrumentDisplaying();
    const auto near = [](glm::vec4 a, glm::vec4 b) {
        return glm::all(glm::lessThan(glm::abs(a - b), glm::vec4(1.0f)));
    };
    EXPECT_TRUE(near(ScreenRect("RectFlute"), flute)) << Describe(ScreenRect("RectFlute"));
    EXPECT_TRUE(near(ScreenRect("BtnImgPhoto"), photo)) << Describe(ScreenRect("BtnImgPhoto"));
    // Hole 1, near the mouthpiece, moves from the upper to the lower half of the drawing.
    EXPECT_LT(mouthpieceEnd, flute.y + flute.w * 0.5f);
    EXPECT_GT(ScreenRect("Hole1").y, flute.y + flute.w * 0.5f);
    view->ToggleInstrumentDisplaying();
    EXPECT_TRUE(near(ScreenRect("RectFlute"), flute));
    EXPECT_NEAR(ScreenRect("Hole1").y, mouthpieceEnd, 1.0f);
}

}  // namespace
