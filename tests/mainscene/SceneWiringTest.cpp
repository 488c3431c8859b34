// Every reference the scene builder assigns to a component of the main scene is set, on both
// arrangements of the screen. Objects that start hidden are where a lookup by name comes back
// empty, so the check walks the whole tree, hidden objects included.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Application.h"
#include "engine/core/TypeName.h"
#include "engine/render/Camera.h"
#include "engine/ui/Toggle.h"
#include "layout/FitByHeightScaler.h"
#include "layout/FitInsideScaler.h"
#include "layout/LinkIsActive.h"
#include "layout/MainScreenLayout.h"
#include "layout/ObjectsAligner.h"
#include "layout/RectTransformAttacher.h"
#include "layout/RotatedPianoAligner.h"
#include "layout/ToolboxAligner.h"
#include "listen/ListenPanelController.h"
#include "mainscene/HoleLook.h"
#include "mainscene/InputController.h"
#include "packages/rateprompt/RateBox.h"
#include "packages/rateprompt/RateDialog.h"
#include "practice/PracticeController.h"
#include "scenes/MainScreenView.h"
#include "scenes/TabRowFitter.h"
#include "scenes/TitleRoomFitter.h"
#include "tests/mainscene/KeyboardFixture.h"
#include "version3d/VersionSwitch.h"

namespace keyboard::test {
namespace {

using engine::Component;
using engine::SceneObject;

/// A field's name and whether it is set (a reference that is not empty, a text that is not).
struct Field {
    template <typename T>
    Field(const char* name, const T& value) : name(name), set(static_cast<bool>(value)) {}
    const char* name;
    bool set;
};
using Fields = std::vector<Field>;

template <typename T>
bool AllSet(const std::vector<engine::Ref<T>>& refs) {
    return !refs.empty() && std::all_of(refs.begin(), refs.end(), [](const auto& r) { return r; });
}

Fields OfView(const OutputController& c) {
    return {{"txtCurrentNote", c.txtCurrentNote},
            {"holes", AllSet(c.holes)},
            {"imgPhoto", c.imgPhoto},
            {"variantsPanel", c.variantsPanel},
            {"txtVariant", c.txtVariant},
            {"txnNotesType", c.txnNotesType},
            {"fingeringPage", c.fingeringPage},
            {"namingPage", c.namingPage},
            {"staffNotesParent", c.staffNotesParent},
            {"btnPlayImage", c.btnPlayImage},
            {"playButtonImage", c.playButtonImage},
            {"stopButtonImage", c.stopButtonImage},
            {"textPositionCamera3D", c.textPositionCamera3D},
            {"piano", c.piano},
            // Wide, the piano stands beside everything and hides nothing.
            {"toDisablePianoObjects", c.toDisablePianoObjects.empty()
                                          ? scenes::MainScreenView::IsLandscape()
                                          : AllSet(c.toDisablePianoObjects)},
            {"bellCover", c.bellCover},
            {"rectBtnImgPhoto", c.rectBtnImgPhoto},
            {"rectFlute", c.rectFlute}};
}

Fields OfInput(const InputController& c) {
    return {{"btnNaming", AllSet(c.btnNaming)},
            {"btnCurrentNote", c.btnCurrentNote},
            {"btnFingering", AllSet(c.btnFingering)},
            {"btnYouTube", AllSet(c.btnYouTube)},
            {"btnHelp", c.btnHelp},
            {"btnHelp3d", c.btnHelp3d},
            {"btnPiano", AllSet(c.btnPiano)},
            {"btnImgPhoto", c.btnImgPhoto},
            {"btnFlute", c.btnFlute},
            {"btnPlay", c.btnPlay},
            {"btnPlayStaff", c.btnPlayStaff},
            {"btnNotesType", c.btnNotesType},
            {"btnHideNamingPage", c.btnHideNamingPage},
            {"btnHideFingeringPage", c.btnHideFingeringPage},
            {"btnUp", c.btnUp},
            {"btnDown", c.btnDown},
            {"btnNextVariant", c.btnNextVariant},
            {"btnPrevVariant", c.btnPrevVariant},
            {"btnPageBackdrops", AllSet(c.btnPageBackdrops)},
            {"btnPractice", AllSet(c.btnPractice)},
            {"practicePage", c.practicePage},
            {"btnListen", AllSet(c.btnListen)}};
}

Fields OfController(const MainSceneController& c) {
    return {{"flutesFingeringPrefab", !c.flutesFingeringPrefab.empty()},
            {"flutesFingeringListParent", c.flutesFingeringListParent},
            {"namingPrefab", !c.namingPrefab.empty()},
            {"namingListParent", c.namingListParent}};
}

Fields OfKeyboard(const KeyboardController& c) {
    return {{"whiteKey", !c.whiteKey.empty()},
            {"blackKey", !c.blackKey.empty()},
            {"keysParent", c.keysParent},
            {"btnPlus", c.btnPlus},
            {"btnMinus", c.btnMinus}};
}

Fields OfAligner(const ObjectsAligner& c) {
    return {{"topBar2D", c.topBar2D},
            {"topBar3D", c.topBar3D},
            {"textPositionCamera3D", c.textPositionCamera3D},
            {"flute", c.flute},
            {"selvandiroLogo", c.selvandiroLogo},
            {"txtVariant", c.txtVariant},
            {"btnNotesType", c.btnNotesType}};
}

Fields OfDialog(const rateprompt::RateDialog& c) {
    return {{"title", c.title},
            {"message", c.message},
            {"rateLabel", c.rateLabel},
            {"postponeLabel", c.postponeLabel},
            {"rejectLabel", c.rejectLabel},
            {"rateButton", c.rateButton},
            {"postponeButton", c.postponeButton},
            {"rejectButton", c.rejectButton}};
}

using Checker = std::function<Fields(const Component&)>;

template <typename T, typename Read>
std::pair<std::string, Checker> Of(Read fields) {
    return {engine::TypeName::Of<T>(),
            [fields](const Component& c) { return fields(static_cast<const T&>(c)); }};
}

/// The scene-assigned fields of every component class that has any.
const std::map<std::string, Checker>& SceneFields() {
    static const std::map<std::string, Checker> table = {
        Of<OutputController>(&OfView),
        Of<InputController>(&OfInput),
        Of<MainSceneController>(&OfController),
        Of<KeyboardController>(&OfKeyboard),
        Of<ObjectsAligner>(&OfAligner),
        Of<rateprompt::RateDialog>(&OfDialog),
        Of<rateprompt::RateBox>([](const rateprompt::RateBox& c) -> Fields {
            return {{"customDialog", c.customDialog}};
        }),
        Of<UI::LinkIsActive>([](const UI::LinkIsActive& c) -> Fields {
            return {{"_linkedObject", c._linkedObject}};
        }),
        Of<UI::RectTransformAttacher>([](const UI::RectTransformAttacher& c) -> Fields {
            return {{"_target", c._target}};
        }),
        Of<::MainScene::ToolboxAligner>([](const ::MainScene::ToolboxAligner& c) -> Fields {
            return {{"_piano", c._piano}};
        }),
        Of<::MainScene::FitByHeightScaler>([](const ::MainScene::FitByHeightScaler& c) -> Fields {
            return {{"_canvas", c._canvas}};
        }),
        Of<::MainScene::FitInsideScaler>([](const ::MainScene::FitInsideScaler& c) -> Fields {
            return {{"_canvas", c._canvas}};
        }),
        Of<::MainScene::RotatedPianoAligner>(
            [](const ::MainScene::RotatedPianoAligner& c) -> Fields {
                return {{"_piano", c._piano}, {"_canvas", c._canvas}};
            }),
        Of<engine::Camera>([](const engine::Camera& c) -> Fields {
            return {{"canvas", c.canvas}};
        }),
        Of<scenes::TabRowFitter>([](const scenes::TabRowFitter& c) -> Fields {
            return {{"left", c.left}, {"right", c.right}};
        }),
        Of<scenes::TitleRoomFitter>([](const scenes::TitleRoomFitter& c) -> Fields {
            return {{"bar", c.bar}};
        }),
        Of<engine::Toggle>([](const engine::Toggle& c) -> Fields {
            return {{"graphic", c.graphic}};
        }),
        Of<listen::ListenPanelController>([](const listen::ListenPanelController& c) -> Fields {
            return {{"btnListen", AllSet(c.btnListen)},
                    {"listenIcons", AllSet(c.listenIcons)},
                    {"listenPanel", c.listenPanel},
                    {"txtHeardNote", c.txtHeardNote},
                    {"txtHeardCents", c.txtHeardCents},
                    {"txtListenStatus", c.txtListenStatus},
                    {"tuningScale", c.tuningScale},
                    {"tuningNeedle", c.tuningNeedle},
                    {"matchMark", c.matchMark},
                    {"btnReferencePitch", c.btnReferencePitch},
                    {"txtReferencePitch", c.txtReferencePitch}};
        }),
        Of<::MainScene::MainScreenLayout>([](const ::MainScene::MainScreenLayout& c) -> Fields {
            const bool wide = c._arrangement == ::MainScene::MainScreenLayout::Arrangement::Wide;
            return {{"_canvas", c._canvas},
                    {"_chartArea", c._chartArea},
                    {"_staff", c._staff},
                    {"_piano", c._piano},
                    {"_turnedPianoAligner", wide == static_cast<bool>(c._turnedPianoAligner)},
                    {"_ads", c._ads}};
        }),
        Of<Version3D::VersionSwitch>([](const Version3D::VersionSwitch& c) -> Fields {
            return {{"buttons", AllSet(c.buttons)}};
        }),
        Of<practice::PracticeController>([](const practice::PracticeController& c) -> Fields {
            return {{"chooser", c.chooser},
                    {"btnFingerIt", c.btnFingerIt},
                    {"btnNameIt", c.btnNameIt},
                    {"btnPlayIt", c.btnPlayIt},
                    {"btnRangeBeginner", c.btnRangeBeginner},
                    {"btnRangeWhole", c.btnRangeWhole},
                    {"rangeBeginnerMark", c.rangeBeginnerMark},
                    {"rangeWholeMark", c.rangeWholeMark},
                    {"txtDue", c.txtDue},
                    {"questionPanel", c.questionPanel},
                    {"txtPracticeQuestion", c.txtPracticeQuestion},
                    {"txtPracticeNote", c.txtPracticeNote},
                    {"txtPracticeScore", c.txtPracticeScore},
                    {"txtPracticeFeedback", c.txtPracticeFeedback},
                    {"staffNotesParent", c.staffNotesParent},
                    {"staffCard", c.staffCard},
                    {"chart", c.chart},
                    {"holes", AllSet(c.holes)},
                    {"holeButtons", AllSet(c.holeButtons)},
                    {"holeLooks", AllSet(c.holeLooks)},
                    {"answerChart", c.answerChart},
                    {"answerHoles", AllSet(c.answerHoles)},
                    {"answerHoleLooks", AllSet(c.answerHoleLooks)},
                    {"btnShowFingering", c.btnShowFingering},
                    {"btnPracticeCheck", c.btnPracticeCheck},
                    {"btnPracticeNext", c.btnPracticeNext},
                    {"btnAnswers", AllSet(c.btnAnswers)},
                    {"txtAnswers", AllSet(c.txtAnswers)},
                    {"summaryPanel", c.summaryPanel},
                    {"txtPracticeSummary", c.txtPracticeSummary},
                    {"btnPracticeAgain", c.btnPracticeAgain},
                    {"btnHidePracticePage", c.btnHidePracticePage},
                    {"backdrop", c.backdrop},
                    {"listener", c.listener}};
        }),
        Of<HoleLook>([](const HoleLook& c) -> Fields {
            return {
                {"ring", c.ring},
                {"halfCover", c.halfCover},
                {"fullCover", c.fullCover},
                {"holePictures",
                 c.holePictures.open && c.holePictures.half && c.holePictures.closed},
                {"keyPictures", c.keyPictures.open && c.keyPictures.half && c.keyPictures.closed}};
        }),
    };
    return table;
}

/// Component classes the scene configures by values only (or not at all): nothing to be unset.
const std::set<std::string> WITHOUT_REFERENCES = {"Transform",
                                                  "RectTransform",
                                                  "Canvas",
                                                  "Image",
                                                  "Text",
                                                  "Button",
                                                  "ToggleGroup",
                                                  "CanvasGroup",
                                                  "VerticalLayoutGroup",
                                                  "HorizontalLayoutGroup",
                                                  "RectMask2D",
                                                  "BoxCollider2D",
                                                  "AudioSource",
                                                  "AudioController",
                                                  "LongPressButton",
                                                  "KeyProperty",
                                                  "ScaleAspectChanger",
                                                  "AdsManager",
                                                  "OrientationFollower",
                                                  "Manager3dVersion",
                                                  "Listener",
                                                  "PixelLineSnapper",
                                                  "ParentScaleCanceller",
                                                  "PracticeKeys"};

/// Walks every object of the loaded scenes, hidden ones included.
void Walk(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
    visit(object);
    for (const auto& child : object.Children()) {
        Walk(*child, visit);
    }
}

std::string PathOf(const SceneObject& object) {
    return object.Parent() ? PathOf(*object.Parent()) + "/" + object.Name() : object.Name();
}

struct WindowSize {
    int width;
    int height;
};

class SceneWiringTest : public KeyboardFixture, public ::testing::WithParamInterface<WindowSize> {
protected:
    void SetUp() override {
        engine::BackendSettings settings;
        settings.width = GetParam().width;
        settings.height = GetParam().height;
        std::string error;
        ASSERT_TRUE(backend.Open(settings, error)) << error;
        engine::Application::SetBackend(&backend);
        KeyboardFixture::SetUp();
    }
    void TearDown() override {
        KeyboardFixture::TearDown();
        engine::Application::SetBackend(nullptr);
    }

    engine::HeadlessBackend backend;
};

TEST_P(SceneWiringTest, EverySceneAssignedFieldOfEveryComponentIsSet) {
    std::set<std::string> checked;
    std::vector<SceneObject*> roots;
    engine::SceneManager::ForEachObject([&roots](SceneObject& object) {
        if (!object.Parent()) {
            roots.push_back(&object);
        }
    });
    for (SceneObject* root : roots) {
        Walk(*root, [&checked](SceneObject& object) {
            for (const auto& component : object.Components()) {
                const std::string type = component->ClassName();
                const auto fields = SceneFields().find(type);
                if (fields == SceneFields().end()) {
                    EXPECT_TRUE(WITHOUT_REFERENCES.count(type))
                        << type << " on " << PathOf(object)
                        << ": list its scene-assigned fields in this test";
                    continue;
                }
                checked.insert(type);
                for (const Field& field : fields->second(*component)) {
                    EXPECT_TRUE(field.set) << type << "." << field.name << " on " << PathOf(object);
                }
            }
        });
    }
    for (const char* type : {"OutputController", "InputController", "MainSceneController",
                             "KeyboardController", "ObjectsAligner", "LinkIsActive",
                             "RectTransformAttacher", "ToolboxAligner", "RateBox", "Toggle"}) {
        EXPECT_TRUE(checked.count(type)) << type << " is not in the scene";
    }
}

TEST_P(SceneWiringTest, ATabShowsItsTriangleExactlyWhileItsPageIsOpen) {
    InputController* input = view->GetComponent<InputController>();
    const auto triangles = [](const std::vector<engine::Ref<engine::Button>>& tabs) {
        std::vector<bool> shown;
        for (const auto& tab : tabs) {
            shown.push_back(tab->GetSceneObject().Child(0)->ActiveSelf());
        }
        return shown;
    };
    const std::vector<bool> none{false, false};
    const std::vector<bool> both{true, true};
    ASSERT_EQ(triangles(input->btnFingering), none);
    view->SetFingeringPageActiveState(true);
    EXPECT_EQ(triangles(input->btnFingering), both);
    EXPECT_EQ(triangles(input->btnNaming), none);
    view->SetFingeringPageActiveState(false);
    view->SetNamingPageActiveState(true);
    EXPECT_EQ(triangles(input->btnFingering), none);
    EXPECT_EQ(triangles(input->btnNaming), both);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SceneWiringTest,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{960, 540}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace keyboard::test
