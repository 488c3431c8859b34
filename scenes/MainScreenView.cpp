#include "scenes/MainScreenView.h"

// Sections: the layout numbers; the note block (name, up and down, variant panel, photograph,
// play button) inside the chart area; the staff; the top bars and pages; the field assignments.

#include <string>
#include <vector>

#include "catalogue/ResourcesLoader.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "layout/MainScreenLayout.h"
#include "layout/ObjectsAligner.h"
#include "layout/ParentScaleCanceller.h"
#include "layout/RotatedPianoAligner.h"
#include "layout/ScaleAspectChanger.h"
#include "mainscene/InputController.h"
#include "mainscene/LongPressButton.h"
#include "mainscene/MainSceneController.h"
#include "mainscene/OutputController.h"
#include "scenes/ButtonView.h"
#include "scenes/HoleChartView.h"
#include "scenes/ListenPanelView.h"
#include "scenes/MainScene.h"
#include "scenes/Palette.h"
#include "scenes/PianoView.h"
#include "scenes/PickerPageView.h"
#include "scenes/SceneBuilder.h"
#include "scenes/StaffView.h"
#include "scenes/TopBarView.h"
#include "scenes/ViewPictures.h"
#include "services/AdsManager.h"

namespace scenes {

namespace {

// The blocks of the screen below the top bar: the chart area (chart, name, variant panel,
// photograph and play button), the staff card and the piano. MainScreenLayout places and
// scales them in the band left by the top bar and a shown banner.
constexpr float PIANO_HEIGHT = PianoView::PANEL_HEIGHT;
constexpr glm::vec2 CHART_AREA{960.0f, 850.0f};
constexpr float CHART_LEFT = -470.0f;
constexpr float COLUMN_CENTRE = 165.0f;
constexpr float NAME_ROW_Y = 330.0f;
constexpr glm::vec2 NAME_SIZE{330.0f, 190.0f};
constexpr float STEP_BUTTON = 130.0f;
constexpr float STEP_BUTTON_OFFSET = 235.0f;
constexpr float VARIANT_Y = 195.0f;
constexpr glm::vec2 VARIANT_SIZE{460.0f, 80.0f};
constexpr float VARIANT_BUTTON = 72.0f;
constexpr glm::vec2 PHOTO_SIZE{300.0f, 560.0f};
constexpr float PHOTO_LEFT = -140.0f;
constexpr float PHOTO_Y = -145.0f;
constexpr float PLAY_X = 370.0f;
constexpr float PLAY_BUTTON = 190.0f;
/// Upright the staff spans the screen's width; wide it shares a row with the chart area.
constexpr glm::vec2 STAFF_SIZE{960.0f, 470.0f};
constexpr glm::vec2 WIDE_STAFF_SIZE{560.0f, 470.0f};
constexpr glm::vec2 NOTES_TYPE_SIZE{420.0f, 120.0f};
constexpr float NOTES_TYPE_OVERHANG = 40.0f;
constexpr glm::vec4 PHOTO_CARD{1.0f, 1.0f, 1.0f, 0.55f};
constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};

// Wide screens: the piano turned upright along the right edge, low notes at the bottom.
constexpr float TURNED_PIANO_SCALE = 0.6f;
/// The piano shrinks down to this share of its size while the chart's holes would otherwise
/// come out smaller than HELD_HOLE_SHARE of the window's short side.
constexpr float SMALLEST_PIANO_SHARE = 0.7f;
constexpr float HELD_HOLE_SHARE = 0.042f;
constexpr float CHART_HOLD = HELD_HOLE_SHARE / HoleChartView::SINGLE_HOLE_DIAMETER;
/// Holes smaller than this share of the short side are not to be had where another
/// arrangement avoids them.
constexpr float SMALLEST_HOLE_SHARE = 0.0405f;
constexpr float CHART_FLOOR = SMALLEST_HOLE_SHARE / HoleChartView::SINGLE_HOLE_DIAMETER;
/// Under the staff the turned piano keeps at least this length (canvas units).
constexpr float SHORTEST_TURNED_PIANO = 640.0f;

constexpr ::MainScene::MainScreenLayout::Blocks UPRIGHT_BLOCKS{
    CHART_AREA, STAFF_SIZE, PIANO_HEIGHT, PIANO_HEIGHT* SMALLEST_PIANO_SHARE,
    CHART_HOLD, 0.0f,       CHART_FLOOR};
constexpr ::MainScene::MainScreenLayout::Blocks WIDE_BLOCKS{
    CHART_AREA,
    WIDE_STAFF_SIZE,
    PIANO_HEIGHT* TURNED_PIANO_SCALE,
    PIANO_HEIGHT* TURNED_PIANO_SCALE* SMALLEST_PIANO_SHARE,
    CHART_HOLD,
    SHORTEST_TURNED_PIANO};

/// Canvas units the top bar takes from the top: on an upright notched screen it comes down.
float TopInset(bool landscape) {
    return TopBarView::HEIGHT +
           (MainScene::notchedScreen && !landscape ? MainScreenView::NOTCH_DEPTH : 0.0f);
}

/// Canvas units kept free along each side: a turned notched screen's notch.
float SideInset(bool landscape) {
    return MainScene::notchedScreen && landscape ? MainScreenView::NOTCH_DEPTH : 0.0f;
}

/// What the sections made, for the field assignments at the end.
struct Screen {
    engine::SceneObject* chartArea = nullptr;
    HoleChartView::Chart chart;
    engine::Text* txtCurrentNote = nullptr;
    engine::Button* btnCurrentNote = nullptr;
    LongPressButton* btnUp = nullptr;
    LongPressButton* btnDown = nullptr;
    engine::SceneObject* variantsPanel = nullptr;
    engine::Text* txtVariant = nullptr;
    engine::Button* btnPrevVariant = nullptr;
    engine::Button* btnNextVariant = nullptr;
    engine::RectTransform* rectBtnImgPhoto = nullptr;
    engine::Button* btnImgPhoto = nullptr;
    engine::Image* imgPhoto = nullptr;
    engine::Button* btnPlay = nullptr;
    engine::Image* btnPlayImage = nullptr;
    engine::SceneObject* staff = nullptr;
    engine::Button* btnPlayStaff = nullptr;
    engine::SceneObject* staffNotesParent = nullptr;
    engine::SceneObject* piano = nullptr;
    ::MainScene::RotatedPianoAligner* turnedPianoAligner = nullptr;
    TopBarView::Bar bar2d;
    TopBarView::Bar bar3d;
    engine::Button* btnNotesType = nullptr;
    engine::Text* txnNotesType = nullptr;
    engine::SceneObject* textPositionCamera3D = nullptr;
    PickerPageView::Page fingeringPage;
    PickerPageView::Page namingPage;
};

/// Every instrument's staff notes, from the controller's catalogue when there is a controller
/// (it keeps what it read for its start), else read here.
std::vector<std::string> CatalogueStaffNoteNames(MainSceneController* controller) {
    std::vector<Flute> read;
    if (controller) {
        controller->ReadCatalogues();
    } else {
        read = ResourcesLoader::LoadFlutes();
    }
    std::vector<std::string> names;
    for (const Flute& flute : controller ? controller->Flutes() : read) {
        for (const Note& note : flute.notes) {
            names.push_back(note.staffNoteName);
        }
    }
    return names;
}

engine::SceneObject* ChartArea(engine::SceneObject& canvas) {
    return ButtonView::Element("ChartArea", &canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                               CHART_AREA);
}

void BuildNoteName(engine::SceneObject& area, Screen& screen, ViewPictures& pictures) {
    const glm::vec2 centre(COLUMN_CENTRE, NAME_ROW_Y);
    engine::SceneObject* down = ButtonView::RoundButton(
        "BtnDown", &area, pictures, {0.5f, 0.5f}, centre - glm::vec2(STEP_BUTTON_OFFSET, 0.0f),
        STEP_BUTTON, Palette::ACCENT, "icon_arrow_down", Palette::CREAM);
    screen.btnDown = down->AddComponent<LongPressButton>();

    engine::SceneObject* name =
        ButtonView::Element("BtnCurrentNote", &area, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, NAME_SIZE);
    screen.btnCurrentNote = ButtonView::MakeButton(name);
    screen.txtCurrentNote =
        SceneBuilder::AddText(SceneBuilder::Stretched("TxtCurrentNote", name), "", 132.0f,
                              Palette::INK, engine::TextAnchor::MiddleCenter, true);
    screen.txtCurrentNote->bestFit = true;
    screen.txtCurrentNote->minFontSize = 48.0f;

    engine::SceneObject* up = ButtonView::RoundButton(
        "BtnUp", &area, pictures, {0.5f, 0.5f}, centre + glm::vec2(STEP_BUTTON_OFFSET, 0.0f),
        STEP_BUTTON, Palette::ACCENT, "icon_arrow_up", Palette::CREAM);
    screen.btnUp = up->AddComponent<LongPressButton>();
}

void BuildVariantPanel(engine::SceneObject& area, Screen& screen, ViewPictures& pictures) {
    engine::SceneObject* panel =
        ButtonView::Element("VariantsPanel", &area, {0.5f, 0.5f}, {0.5f, 0.5f},
                            {COLUMN_CENTRE, VARIANT_Y}, VARIANT_SIZE);
    ButtonView::AddPicture(panel, pictures, "pill_variant", Palette::ACCENT_LIGHT, false);
    const float inset = VARIANT_BUTTON * 0.5f + 6.0f;
    screen.btnPrevVariant = ButtonView::MakeButton(
        ButtonView::RoundButton("BtnPrevVariant", panel, pictures, {0.0f, 0.5f}, {inset, 0.0f},
                                VARIANT_BUTTON, Palette::DEEP, "icon_arrow_left", Palette::CREAM));
    screen.txtVariant = SceneBuilder::AddText(
        SceneBuilder::Stretched("TxtVariant", panel,
                                {VARIANT_BUTTON + 16.0f, 0.0f, VARIANT_BUTTON + 16.0f, 0.0f}),
        "", 42.0f, Palette::DEEP, engine::TextAnchor::MiddleCenter, true);
    screen.txtVariant->bestFit = true;
    screen.btnNextVariant = ButtonView::MakeButton(
        ButtonView::RoundButton("BtnNextVariant", panel, pictures, {1.0f, 0.5f}, {-inset, 0.0f},
                                VARIANT_BUTTON, Palette::DEEP, "icon_arrow_right", Palette::CREAM));
    panel->SetActive(false);
    screen.variantsPanel = panel;
}

void BuildPhotoAndPlay(engine::SceneObject& area, Screen& screen, ViewPictures& pictures) {
    // Turned and pivoted like the drawing, with the picture turned back inside, so that both
    // turn over together when the display kind changes.
    engine::SceneObject* photo = ButtonView::Element(
        "BtnImgPhoto", &area, {0.5f, 0.5f}, {1.0f, 0.5f}, {PHOTO_LEFT, PHOTO_Y}, PHOTO_SIZE);
    screen.rectBtnImgPhoto = photo->GetRectTransform();
    screen.rectBtnImgPhoto->SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    SceneBuilder::AddImage(photo, PHOTO_CARD);
    screen.btnImgPhoto = ButtonView::MakeButton(photo);
    engine::SceneObject* picture =
        SceneBuilder::Stretched("ImgPhoto", photo, {12.0f, 12.0f, 12.0f, 12.0f});
    picture->GetRectTransform()->SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    screen.imgPhoto = picture->AddComponent<engine::Image>();
    screen.imgPhoto->color = WHITE;
    screen.imgPhoto->preserveAspect = true;
    screen.imgPhoto->SetEnabled(false);

    engine::SceneObject* play =
        ButtonView::RoundButton("BtnPlay", &area, pictures, {0.5f, 0.5f}, {PLAY_X, PHOTO_Y},
                                PLAY_BUTTON, Palette::ACCENT, "icon_play", Palette::CREAM);
    screen.btnPlay = ButtonView::MakeButton(play);
    engine::SceneObject* icon = play->FindChild("Icon");
    icon->SetName("BtnPlayImage");
    screen.btnPlayImage = icon->GetComponent<engine::Image>();
}

void BuildStaff(engine::SceneObject& canvas, Screen& screen, ViewPictures& pictures, bool landscape,
                MainSceneController* controller) {
    engine::SceneObject* staff =
        ButtonView::Element("BtnPlayStaff", &canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                            landscape ? WIDE_STAFF_SIZE : STAFF_SIZE);
    ButtonView::AddPicture(staff, pictures, "card_staff", WHITE, false);
    screen.btnPlayStaff = ButtonView::MakeButton(staff);
    screen.staffNotesParent =
        StaffView::Build(*staff, CatalogueStaffNoteNames(controller), pictures);
    screen.staff = staff;
}

/// The piano panel standing on its key fronts at the right edge, turned a quarter to the left
/// so that its keys run upwards. Its length follows the canvas height; on less wide screens its
/// keys are squeezed along the keyboard.
engine::SceneObject* TurnedPiano(engine::SceneObject& canvas, Screen& screen) {
    engine::SceneObject* piano = engine::SceneObject::Create("Piano", &canvas, true);
    engine::RectTransform* rect = piano->GetRectTransform();
    rect->anchorMin = rect->anchorMax = {1.0f, 0.5f};
    rect->pivot = {0.5f, 0.0f};
    rect->sizeDelta = {canvas.GetRectTransform()->Size().y, PIANO_HEIGHT};
    rect->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    rect->localScale = glm::vec3(TURNED_PIANO_SCALE, TURNED_PIANO_SCALE, 1.0f);
    piano->AddComponent<::MainScene::ScaleAspectChanger>();

    // On an object of its own: it must keep the length right while the piano is hidden too.
    // The screen's layout sets its margin, which follows the banner.
    auto* aligner = engine::SceneObject::Create("TurnedPianoAligner")
                        ->AddComponent<::MainScene::RotatedPianoAligner>();
    aligner->_piano = rect;
    aligner->_canvas = canvas.GetRectTransform();
    screen.turnedPianoAligner = aligner;
    return piano;
}

/// The component that places the blocks; on an object of its own, so that hiding any of them
/// (the piano, or the chart area in the 3D version) leaves it running.
void BuildLayout(engine::SceneObject& canvas, const Screen& screen, bool landscape) {
    auto* layout = engine::SceneObject::Create("MainScreenLayout")
                       ->AddComponent<::MainScene::MainScreenLayout>();
    layout->_arrangement = landscape ? ::MainScene::MainScreenLayout::Arrangement::Wide
                                     : ::MainScene::MainScreenLayout::Arrangement::Upright;
    layout->_blocks = landscape ? WIDE_BLOCKS : UPRIGHT_BLOCKS;
    layout->_topInset = TopInset(landscape);
    layout->_sideInset = SideInset(landscape);
    layout->_bannerHeight = MainScreenView::BANNER_HEIGHT;
    layout->_canvas = canvas.GetRectTransform();
    layout->_chartArea = screen.chartArea->GetRectTransform();
    layout->_staff = screen.staff->GetRectTransform();
    layout->_piano = screen.piano;
    layout->_turnedPianoAligner = screen.turnedPianoAligner;
    layout->_ads = engine::SceneManager::FindObjectOfType<AdsManager>();
}

void BuildTopBars(engine::SceneObject& canvas, Screen& screen, ViewPictures& pictures) {
    screen.bar2d = TopBarView::Build(canvas, "2D", "BtnHelp", pictures);
    screen.bar3d = TopBarView::Build(canvas, "3D", "BtnHelp3d", pictures);
    // The instrument name sits in the 2D bar between its icons.
    engine::SceneObject* notesType =
        ButtonView::Element("BtnNotesType", screen.bar2d.bar, {0.5f, 1.0f}, {0.5f, 0.5f},
                            {0.0f, -TopBarView::ICON_ROW_HEIGHT * 0.5f}, NOTES_TYPE_SIZE);
    screen.btnNotesType = ButtonView::MakeButton(notesType);
    // The name may run a little past its button, up to the icons beside it, and keeps its size
    // when the aligner scales the button down (for a Chinese title): every title of the bar
    // reads alike.
    engine::SceneObject* title = SceneBuilder::Stretched("TxnNotesType", notesType);
    title->AddComponent<::MainScene::ParentScaleCanceller>()->_size =
        NOTES_TYPE_SIZE + glm::vec2(2.0f * NOTES_TYPE_OVERHANG, 0.0f);
    screen.txnNotesType = SceneBuilder::AddText(title, "", 60.0f, Palette::CREAM,
                                                engine::TextAnchor::MiddleCenter, true);
    screen.txnNotesType->bestFit = true;
    screen.txnNotesType->minFontSize = 28.0f;
    screen.txnNotesType->wrap = false;

    engine::SceneObject* cameraText =
        ButtonView::Element("TextPositionCamera3D", &canvas, {0.5f, 1.0f}, {0.5f, 1.0f},
                            {0.0f, -TopBarView::HEIGHT - 20.0f}, {700.0f, 70.0f});
    SceneBuilder::AddText(cameraText, "", 40.0f, Palette::INK_SOFT);
    cameraText->SetActive(false);
    screen.textPositionCamera3D = cameraText;
}

void BuildPages(engine::SceneObject& canvas, Screen& screen, ViewPictures& pictures) {
    screen.fingeringPage =
        PickerPageView::Build(canvas, "FingeringPage", TopBarView::HEIGHT,
                              SceneBuilder::Phrase("Instrument", "Instrument"),
                              "BtnHideFingeringPage", "FlutesFingeringListParent", pictures);
    screen.namingPage = PickerPageView::Build(canvas, "NamingPage", TopBarView::HEIGHT,
                                              SceneBuilder::Phrase("Naming", "Note names"),
                                              "BtnHideNamingPage", "NamingListParent", pictures);
    PickerPageView::RegisterEntryTemplates(pictures);
}

void AssignView(OutputController& view, const Screen& screen, ViewPictures& pictures) {
    view.txtCurrentNote = screen.txtCurrentNote;
    view.holes.assign(screen.chart.holes.begin(), screen.chart.holes.end());
    view.imgPhoto = screen.imgPhoto;
    view.variantsPanel = screen.variantsPanel;
    view.txtVariant = screen.txtVariant;
    view.txnNotesType = screen.txnNotesType;
    view.fingeringPage = screen.fingeringPage.page;
    view.namingPage = screen.namingPage.page;
    view.staffNotesParent = screen.staffNotesParent;
    view.bellCover = screen.chart.bellCover;
    view.btnPlayImage = screen.btnPlayImage;
    view.playButtonImage = pictures.Get("icon_play");
    view.stopButtonImage = pictures.Get("icon_stop");
    view.textPositionCamera3D = screen.textPositionCamera3D;
    view.piano = screen.piano;
    // Upright the piano takes the staff's place; wide it stands beside the staff.
    if (!screen.turnedPianoAligner) {
        view.toDisablePianoObjects = {screen.staff};
    }
    view.rectBtnImgPhoto = screen.rectBtnImgPhoto;
    view.rectFlute = screen.chart.rectFlute;
}

void AssignInput(InputController& input, const Screen& screen) {
    input.btnNaming = {screen.bar2d.naming, screen.bar3d.naming};
    input.btnCurrentNote = screen.btnCurrentNote;
    input.btnFingering = {screen.bar2d.fingering, screen.bar3d.fingering};
    input.btnYouTube = {screen.bar2d.youTube, screen.bar3d.youTube};
    input.btnHelp = screen.bar2d.help;
    input.btnHelp3d = screen.bar3d.help;
    input.btnPiano = {screen.bar2d.piano, screen.bar3d.piano};
    input.btnImgPhoto = screen.btnImgPhoto;
    input.btnFlute = screen.chart.btnFlute;
    input.btnPlay = screen.btnPlay;
    input.btnPlayStaff = screen.btnPlayStaff;
    input.btnNotesType = screen.btnNotesType;
    input.btnHideNamingPage = screen.namingPage.close;
    input.btnHideFingeringPage = screen.fingeringPage.close;
    input.btnUp = screen.btnUp;
    input.btnDown = screen.btnDown;
    input.btnNextVariant = screen.btnNextVariant;
    input.btnPrevVariant = screen.btnPrevVariant;
    input.btnPageBackdrops = {screen.fingeringPage.backdrop, screen.namingPage.backdrop};
    input.btnListen = {screen.bar2d.listen, screen.bar3d.listen};
}

MainScreenView::Objects Exported(const Screen& screen, engine::SceneObject& area, bool landscape) {
    MainScreenView::Objects objects;
    objects.wide = landscape;
    objects.staff = screen.staff;
    objects.piano = screen.piano;
    objects.fingeringPage = screen.fingeringPage.page;
    objects.namingPage = screen.namingPage.page;
    objects.fingeringTabs = {screen.bar2d.fingering, screen.bar3d.fingering};
    objects.namingTabs = {screen.bar2d.naming, screen.bar3d.naming};
    objects.practiceButtons = {screen.bar2d.practice, screen.bar3d.practice};
    objects.btnPlay = &screen.btnPlay->GetSceneObject();
    objects.topBar2D = screen.bar2d.bar->GetRectTransform();
    objects.topBar3D = screen.bar3d.bar->GetRectTransform();
    objects.textPositionCamera3D = screen.textPositionCamera3D->GetRectTransform();
    objects.rectFlute = screen.chart.rectFlute;
    objects.rectBtnImgPhoto = screen.rectBtnImgPhoto;
    objects.txtVariant = screen.txtVariant->GetSceneObject().GetRectTransform();
    objects.btnNotesType = screen.btnNotesType->GetSceneObject().GetRectTransform();
    objects.chartArea = &area;
    return objects;
}

void AssignController(MainSceneController& controller, const Screen& screen) {
    controller.flutesFingeringPrefab = PickerPageView::FLUTE_ENTRY_TEMPLATE;
    controller.flutesFingeringListParent = screen.fingeringPage.listParent;
    controller.namingPrefab = PickerPageView::NAMING_ENTRY_TEMPLATE;
    controller.namingListParent = screen.namingPage.listParent;
}

}  // namespace

bool MainScreenView::IsLandscape() {
    const glm::vec2 window(static_cast<float>(engine::Application::ScreenWidth()),
                           static_cast<float>(engine::Application::ScreenHeight()));
    if (window.x <= 0.0f || window.y <= 0.0f) {
        return false;
    }
    // Chosen as the screen starts: without a banner, the piano hidden.
    const auto band = [&window](bool landscape) {
        ::MainScene::MainScreenLayout::Band band;
        band.canvas = window / engine::Canvas::ScaleFactorFor(window);
        band.top = TopInset(landscape);
        band.sides = SideInset(landscape);
        return band;
    };
    return ::MainScene::MainScreenLayout::Best(UPRIGHT_BLOCKS, band(false), WIDE_BLOCKS,
                                               band(true)) ==
           ::MainScene::MainScreenLayout::Arrangement::Wide;
}

MainScreenView::Objects MainScreenView::Build(engine::SceneObject& canvas,
                                              engine::SceneObject& controllerObject) {
    ViewPictures pictures;
    Screen screen;
    if (!canvas.FindChild("Background")) {
        SceneBuilder::AddImage(SceneBuilder::Stretched("Background", &canvas), Palette::PAPER);
    }

    const bool landscape = IsLandscape();
    engine::SceneObject* area = ChartArea(canvas);
    screen.chartArea = area;
    screen.chart = HoleChartView::Build(*area, CHART_LEFT, pictures);
    BuildNoteName(*area, screen, pictures);
    BuildVariantPanel(*area, screen, pictures);
    BuildPhotoAndPlay(*area, screen, pictures);
    BuildStaff(canvas, screen, pictures, landscape,
               controllerObject.GetComponent<MainSceneController>());
    screen.piano = landscape ? TurnedPiano(canvas, screen)
                             : ButtonView::BottomStrip("Piano", &canvas, 0.0f, PIANO_HEIGHT);
    screen.piano->SetActive(false);
    BuildLayout(canvas, screen, landscape);
    BuildTopBars(canvas, screen, pictures);
    BuildPages(canvas, screen, pictures);
    ListenPanelView::Build(*area, controllerObject, {screen.bar2d.listen, screen.bar3d.listen},
                           pictures);

    if (auto* view = controllerObject.GetComponent<OutputController>()) {
        AssignView(*view, screen, pictures);
    }
    if (auto* input = controllerObject.GetComponent<InputController>()) {
        AssignInput(*input, screen);
    }
    if (auto* controller = controllerObject.GetComponent<MainSceneController>()) {
        AssignController(*controller, screen);
    }
    return Exported(screen, *area, landscape);
}

}  // namespace scenes
