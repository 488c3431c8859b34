#include "scenes/MainScene.h"

#include <cmath>

#include "app/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "layout/FitByHeightScaler.h"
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
// placed in a reference-sized frame standing on the bottom edge, so its distance from the top of
// that frame means the same spot of the bottom strip on every screen shape.
constexpr glm::vec2 REFERENCE_FRAME{1080.0f, 1920.0f};
constexpr glm::vec2 LOGO_POSITION{410.0f, -1250.0f};
constexpr glm::vec2 LOGO_SIZE{64.0f, 64.0f};
/// The same spot measured from the staff card's centre.
constexpr glm::vec2 LOGO_ON_STAFF{410.0f, 190.0f};

engine::RectTransform* RectOf(const std::string& name) {
    engine::SceneObject* object = engine::SceneObject::Find(name);
    return object ? object->GetRectTransform() : nullptr;
}
}  // namespace

bool MainScene::notchedScreen = FINGERHOLE_NOTCHED_SCREEN;

void MainScene::BuildAligner(engine::SceneObject& canvas, engine::SceneObject& controllers) {
    engine::SceneObject* logo = nullptr;
    if (MainScreenView::IsLandscape()) {
        // The staff card has a place of its own on wide screens; the mark rides on it.
        logo = SceneBuilder::Element("AppLogo", engine::SceneObject::Find("BtnPlayStaff"),
                                     {0.5f, 0.5f}, LOGO_ON_STAFF, LOGO_SIZE);
    } else {
        engine::SceneObject* frame = SceneBuilder::Element(
            "LogoFrame", &canvas, {0.5f, 0.0f}, {0.0f, REFERENCE_FRAME.y * 0.5f}, REFERENCE_FRAME);
        logo = SceneBuilder::Element("AppLogo", frame, {0.5f, 1.0f}, LOGO_POSITION, LOGO_SIZE);
    }
    SceneBuilder::AddImage(logo, Palette::CREAM, "Pictures/logo")->raycastTarget = false;
    // The piano covers the strip the mark sits on (on wide screens the staff card it rides on
    // is hidden with the piano up, so this only repeats that).
    if (auto* view = controllers.GetComponent<OutputController>()) {
        view->toDisablePianoObjects.emplace_back(logo);
    }

    auto* aligner = engine::SceneObject::Create("ObjectsAligner")->AddComponent<ObjectsAligner>();
    aligner->isIphoneX = notchedScreen;
    aligner->topBar2D = RectOf("TopBar 2D");
    aligner->topBar3D = RectOf("TopBar 3D");
    aligner->textPositionCamera3D = RectOf("TextPositionCamera3D");
    aligner->flute = RectOf("RectFlute");
    aligner->selvandiroLogo = logo->GetRectTransform();
    aligner->txtVariant = RectOf("TxtVariant");
    aligner->btnNotesType = RectOf("BtnNotesType");

    // On a notched screen the top bar comes down: the pages, which drop from it, go down with
    // it, and the chart area keeps to the band left below it.
    auto* view = controllers.GetComponent<OutputController>();
    if (notchedScreen && aligner->topBar2D && view) {
        const float drop =
            ObjectsAligner::NOTCHED_TOP_BAR_Y - aligner->topBar2D->anchoredPosition.y;
        for (const auto& page : {view->fingeringPage, view->namingPage}) {
            if (engine::RectTransform* rect = page ? page->GetRectTransform() : nullptr) {
                rect->anchoredPosition.y += drop;
            }
        }
        if (engine::SceneObject* area = engine::SceneObject::Find("ChartArea")) {
            area->GetRectTransform()->anchoredPosition.y += drop * 0.5f;
            if (auto* fit = area->GetComponent<::MainScene::FitByHeightScaler>()) {
                fit->_padding -= static_cast<int>(std::lround(drop));
            }
        }
    }
}

void MainScene::BuildLayoutLinks(engine::SceneObject& controllers) {
    // The play button keeps beside the photograph; its gap narrows while the piano is up.
    engine::SceneObject* play = engine::SceneObject::Find("BtnPlay");
    engine::RectTransform* photo = RectOf("BtnImgPhoto");
    if (play && photo) {
        // Attached by its left edge.
        play->GetRectTransform()->pivot.x = 0.0f;
        play->AddComponent<UI::RectTransformAttacher>()->_target = photo;
        play->AddComponent<::MainScene::ToolboxAligner>()->_piano =
            controllers.GetComponent<OutputController>()->piano;
    }
    // A top-bar tab shows its triangle while its page is open.
    const std::pair<const char*, const char*> tabs[] = {{"FingeringPage", "BtnFingering"},
                                                        {"NamingPage", "BtnNaming"}};
    for (const auto& [pageName, tabName] : tabs) {
        engine::SceneObject* page = engine::SceneObject::Find(pageName);
        for (const char* bar : {" 2D", " 3D"}) {
            engine::SceneObject* tab = engine::SceneObject::Find(std::string(tabName) + bar);
            if (page && tab && tab->Child(0)) {
                page->AddComponent<UI::LinkIsActive>()->_linkedObject = tab->Child(0);
            }
        }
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

    MainScreenView::Build(*canvas, *controllers);
    Screen3dView::Build(*canvas, is3D);
    VersionSwitchView::Build(*canvas);
    BuildAligner(*canvas, *controllers);
    BuildLayoutLinks(*controllers);
    if (auto& piano = controllers->GetComponent<OutputController>()->piano) {
        PianoView::Build(*piano, *controllers);
    }

    // The rate dialog floats over everything else on a canvas of its own.
    RateDialogView::Build(*SceneBuilder::Canvas("RateCanvas", 10));

    engine::SceneObject::Create("AdsManager")->AddComponent<AdsManager>();

    engine::SceneObject::Create("OrientationFollower")->AddComponent<OrientationFollower>();

    Instrument3dView::Register();
    engine::SceneObject* version = engine::SceneObject::Create("Manager3dVersion");
    version->AddComponent<Version3D::Manager3dVersion>()->Is3D = is3D;
}

}  // namespace scenes
