#include "scenes/MainScene.h"

#include "practice/PracticeController.h"
#include "scenes/PracticePageView.h"

#include "app/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "layout/LinkIsActive.h"
#include "layout/ObjectsAligner.h"
#include "layout/RectTransformAttacher.h"
#include "layout/ToolboxAligner.h"
#include "mainscene/InputController.h"
#include "mainscene/KeyboardController.h"
#include "mainscene/MainSceneController.h"
#include "mainscene/OutputController.h"
#include "scenes/Instrument3dView.h"
#include "scenes/MainScreenView.h"
#include "scenes/OrientationFollower.h"
#include "scenes/Palette.h"
#include "scenes/PianoView.h"
#include "scenes/RateDialogView.h"
#include "scenes/SceneBuilder.h"
#include "scenes/Screen3dView.h"
#include "scenes/TopBarView.h"
#include "scenes/VersionSwitchView.h"
#include "services/AdsManager.h"
#include "version3d/Manager3dVersion.h"
#include "version3d/VersionSwitch.h"

namespace scenes {

void MainScene::Register() {
    engine::SceneManager::RegisterScene(std::string(SceneName(Scenes::MainScene)),
                                        {nullptr, &MainScene::Build});
}

namespace {
// The app's mark rests at the right end of the staff card, clear of the staff lines. It is
// placed in a reference-sized frame riding on the card, so its distance from the top of that
// frame means the same spot of the card on every screen shape.
constexpr glm::vec2 REFERENCE_FRAME{1080.0f, 1920.0f};
constexpr float LOGO_FROM_FRAME_TOP = -1250.0f;
/// The mark's centre from the card's right edge and above the card's centre.
constexpr glm::vec2 LOGO_ON_STAFF{-70.0f, 190.0f};
constexpr glm::vec2 LOGO_SIZE{64.0f, 64.0f};

/// Moves the bar's elements that hang on its left or right edge `inset` units in from it.
void KeepEndsClear(engine::RectTransform& bar, float inset) {
    for (const auto& child : bar.GetSceneObject().Children()) {
        engine::RectTransform* rect = child->GetRectTransform();
        if (!rect || rect->anchorMin.x != rect->anchorMax.x) {
            continue;
        }
        if (rect->anchorMin.x == 0.0f) {
            rect->anchoredPosition.x += inset;
        } else if (rect->anchorMin.x == 1.0f) {
            rect->anchoredPosition.x -= inset;
        }
    }
}
}  // namespace

bool MainScene::notchedScreen = FINGERHOLE_NOTCHED_SCREEN;

void MainScene::BuildAligner(const MainScreenView::Objects& screen) {
    // On the staff card, below the pages, so an open page dims it with the rest of the screen.
    const float staffWidth = screen.staff->GetRectTransform()->sizeDelta.x;
    engine::SceneObject* frame = SceneBuilder::Element(
        "LogoFrame", screen.staff, {0.5f, 0.5f},
        {0.0f, LOGO_ON_STAFF.y - LOGO_FROM_FRAME_TOP - REFERENCE_FRAME.y * 0.5f}, REFERENCE_FRAME);
    engine::SceneObject* logo = SceneBuilder::Element(
        "AppLogo", frame, {0.5f, 1.0f}, {staffWidth * 0.5f + LOGO_ON_STAFF.x, LOGO_FROM_FRAME_TOP},
        LOGO_SIZE);
    SceneBuilder::AddImage(logo, Palette::CREAM, "Pictures/logo")->raycastTarget = false;

    // Upright a notch is at the top; wide, the phone is turned and the notch at a side.
    const bool notchAtTop = notchedScreen && !screen.wide;
    auto* aligner = engine::SceneObject::Create("ObjectsAligner")->AddComponent<ObjectsAligner>();
    aligner->isIphoneX = notchAtTop;
    aligner->topBar2D = screen.topBar2D;
    aligner->topBar3D = screen.topBar3D;
    aligner->textPositionCamera3D = screen.textPositionCamera3D;
    aligner->flute = screen.rectFlute;
    aligner->selvandiroLogo = logo->GetRectTransform();
    aligner->txtVariant = screen.txtVariant;
    aligner->btnNotesType = screen.btnNotesType;

    // With the notch at the top the top bar comes down, and the pages, which drop from it, with
    // it (the screen's layout keeps the blocks below it).
    if (notchAtTop) {
        const float drop = ObjectsAligner::NOTCHED_TOP_BAR_Y - screen.topBar2D->anchoredPosition.y;
        for (engine::SceneObject* page : {screen.fingeringPage, screen.namingPage}) {
            page->GetRectTransform()->anchoredPosition.y += drop;
        }
        for (engine::RectTransform* bar : {screen.topBar2D, screen.topBar3D}) {
            TopBarView::AddNotchStrip(bar->GetSceneObject(), -drop);
        }
    }
    // With the notch at a side the bars keep their place, and their end buttons come in clear
    // of it (the screen's layout keeps the blocks clear of both sides).
    if (notchedScreen && screen.wide) {
        for (engine::RectTransform* bar : {screen.topBar2D, screen.topBar3D}) {
            KeepEndsClear(*bar, MainScreenView::NOTCH_DEPTH);
        }
    }
}

void MainScene::BuildLayoutLinks(engine::SceneObject& controllers,
                                 const MainScreenView::Objects& screen) {
    // The play button keeps beside the photograph; its gap narrows while the piano is up.
    engine::SceneObject* play = screen.btnPlay;
    // Attached by its left edge.
    play->GetRectTransform()->pivot.x = 0.0f;
    play->AddComponent<UI::RectTransformAttacher>()->_target = screen.rectBtnImgPhoto;
    play->AddComponent<::MainScene::ToolboxAligner>()->_piano =
        controllers.GetComponent<OutputController>()->piano;
    // A top-bar tab shows its triangle while its page is open.
    const std::pair<engine::SceneObject*, const std::vector<engine::Button*>*> tabs[] = {
        {screen.fingeringPage, &screen.fingeringTabs}, {screen.namingPage, &screen.namingTabs}};
    for (const auto& [page, pageTabs] : tabs) {
        for (engine::Button* tab : *pageTabs) {
            if (engine::SceneObject* triangle = tab->GetSceneObject().Child(0)) {
                page->AddComponent<UI::LinkIsActive>()->_linkedObject = triangle;
            }
        }
    }
}

engine::SceneObject* MainScene::BuildCatalogueError(engine::SceneObject& canvas) {
    engine::SceneObject* panel = SceneBuilder::Stretched("CatalogueError", &canvas);
    SceneBuilder::AddImage(panel, Palette::PAPER);
    engine::SceneObject* message = SceneBuilder::Element("TxtCatalogueError", panel, {0.5f, 0.5f},
                                                         {0.0f, 0.0f}, {900.0f, 600.0f});
    SceneBuilder::AddText(message,
                          SceneBuilder::Phrase("CatalogueError",
                                               "The fingering catalogue could not be read. "
                                               "Please reinstall the app."),
                          56.0f, Palette::INK);
    panel->SetActive(false);
    return panel;
}

void MainScene::BuildPracticePage(engine::SceneObject& canvas, engine::SceneObject& controllers,
                                  const MainScreenView::Objects& screen) {
    std::vector<std::string> staffNoteNames;
    if (auto* scene = controllers.GetComponent<MainSceneController>()) {
        for (const Flute& flute : scene->Flutes()) {
            for (const Note& note : flute.notes) {
                staffNoteNames.push_back(note.staffNoteName);
            }
        }
    }
    ViewPictures pictures;
    practice::PracticeController* practice =
        PracticePageView::Build(canvas, staffNoteNames, pictures);
    if (auto* input = controllers.GetComponent<InputController>()) {
        input->practicePage = &practice->GetSceneObject();
        input->btnPractice.assign(screen.practiceButtons.begin(), screen.practiceButtons.end());
    }
}

void MainScene::Build(engine::Scene&) {
    const bool is3D = Version3D::VersionSwitch::Is3dVersion();
    // The paper behind the screen is the window's own colour, and the canvas's "Background"
    // stays a bare element: the 3D view, drawn before the canvases, shows wherever the screen
    // above it is left open.
    engine::Engine::SetBackground(Palette::PAPER);
    engine::SceneObject* canvas = SceneBuilder::Canvas("Canvas");
    SceneBuilder::Stretched("Background", canvas);

    engine::SceneObject* cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>()->canvas = canvas->GetComponent<engine::Canvas>();

    // The controllers reach each other as components of this one object.
    engine::SceneObject* controllers = engine::SceneObject::Create("MainSceneController");
    controllers->AddComponent<MainSceneController>();
    controllers->AddComponent<OutputController>();
    controllers->AddComponent<InputController>();
    controllers->AddComponent<KeyboardController>();

    // Before the screen: its layout follows the banner.
    engine::SceneObject::Create("AdsManager")->AddComponent<AdsManager>();

    const MainScreenView::Objects screen = MainScreenView::Build(*canvas, *controllers);
    Screen3dView::Build(*canvas, is3D);
    VersionSwitchView::Build(*canvas);
    BuildAligner(screen);
    BuildLayoutLinks(*controllers, screen);
    if (auto& piano = controllers->GetComponent<OutputController>()->piano) {
        PianoView::Build(*piano, *controllers);
    }
    // Last on the canvas, so that it covers the screen when shown.
    controllers->GetComponent<MainSceneController>()->catalogueErrorPanel =
        BuildCatalogueError(*canvas);

    // The practice page floats over the screen on a canvas of its own; its chart's holes are
    // "PracticePage/Hole3" and so on for a script.
    BuildPracticePage(*SceneBuilder::Canvas("PracticeCanvas", 5), *controllers, screen);

    // The rate dialog floats over everything else on a canvas of its own.
    RateDialogView::Build(*SceneBuilder::Canvas("RateCanvas", 10));

    engine::SceneObject::Create("OrientationFollower")->AddComponent<OrientationFollower>();

    Instrument3dView::Register();
    engine::SceneObject* version = engine::SceneObject::Create("Manager3dVersion");
    version->AddComponent<Version3D::Manager3dVersion>()->Is3D = is3D;
}

}  // namespace scenes
