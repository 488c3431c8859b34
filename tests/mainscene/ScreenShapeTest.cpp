#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Application.h"

#include "engine/audio/AudioCapture.h"
#include "engine/backend/Fonts.h"
#include "engine/backend/sdl/UiRenderer.h"
#include "engine/render/TextFitter.h"
#include "layout/MainScreenLayout.h"
#include "layout/RotatedPianoAligner.h"
#include "listen/ListenPanelController.h"
#include "listen/ReferencePitch.h"
#include "packages/ads/MobileAds.h"
#include "packages/localization/Localization.h"
#include "scenes/MainScreenView.h"
#include "scenes/TopBarView.h"
#include "tests/ads/ScriptedTransport.h"
#include "tests/mainscene/KeyboardFixture.h"
#include "tests/mainscene/ScreenRects.h"

namespace keyboard::test {
namespace {
using screen::test::Describe;
using screen::test::Overlap;

using engine::SceneObject;

struct WindowSize {
    int width;
    int height;
};

/// The real main scene in a headless window of the chosen size; tests open it.
class ScreenShapeFixture : public KeyboardFixture {
protected:
    void SetUp() override {}
    void TearDown() override {
        KeyboardFixture::TearDown();
        engine::Application::SetBackend(nullptr);
        scenes::MainScene::notchedScreen = false;
    }

    void OpenWindow(WindowSize size, bool notched = false) {
        scenes::MainScene::notchedScreen = notched;
        ASSERT_TRUE(Open(backend, size));
        engine::Application::SetBackend(&backend);
        KeyboardFixture::SetUp();
    }
    static ::testing::AssertionResult Open(engine::HeadlessBackend& window, WindowSize size) {
        engine::BackendSettings settings;
        settings.width = size.width;
        settings.height = size.height;
        std::string error;
        return window.Open(settings, error) ? ::testing::AssertionSuccess()
                                            : ::testing::AssertionFailure() << error;
    }

    static glm::vec4 ScreenRect(const std::string& name) {
        SceneObject* object = SceneObject::Find(name);
        EXPECT_TRUE(object) << name;
        return object ? object->GetRectTransform()->ScreenRect() : glm::vec4(0.0f);
    }
    float ScaleFactor() const {
        return SceneObject::Find("Canvas")->GetComponent<engine::Canvas>()->ScaleFactor();
    }
    /// The window point at a fraction of a key's own rectangle, however the piano is turned.
    static glm::vec2 WindowPointOn(const KeyProperty& key, glm::vec2 fraction) {
        const engine::RectTransform* rect = key.GetSceneObject().GetRectTransform();
        const glm::vec4 local = rect->Rect();
        const glm::vec2 point(local.x + local.z * fraction.x, local.y + local.w * fraction.y);
        const glm::vec4 world = rect->WorldMatrix() * glm::vec4(point, 0.0f, 1.0f);
        return rect->RootCanvas()->WorldToScreen(glm::vec2(world));
    }

    /// The elements lie between `top` and `bottom`, `sides` clear of the window's left and right
    /// edges, and none overlaps another.
    static void ExpectApart(const std::vector<std::string>& names, glm::vec2 window, float top,
                            float bottom, float sides = 0.0f) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            const glm::vec4 a = ScreenRect(names[i]);
            EXPECT_TRUE(a.x >= sides - 0.5f && a.x + a.z <= window.x - sides + 0.5f)
                << names[i] << Describe(a);
            EXPECT_TRUE(a.y >= top - 0.5f && a.y + a.w <= bottom + 0.5f) << names[i] << Describe(a);
            for (std::size_t j = i + 1; j < names.size(); ++j) {
                EXPECT_FALSE(Overlap(a, ScreenRect(names[j]))) << names[i] << " and " << names[j];
            }
        }
    }

    engine::HeadlessBackend backend;
};

class WideScreenTest : public ScreenShapeFixture, public ::testing::WithParamInterface<WindowSize> {
protected:
    void SetUp() override { OpenWindow(GetParam()); }
};

TEST_P(WideScreenTest, ChartAndStaffSideBySideAndThePianoTurnedAlongTheRightEdge) {
    const glm::vec2 window(GetParam().width, GetParam().height);
    const float scale = ScaleFactor();
    const float barBottom = scenes::TopBarView::HEIGHT * scale;
    // No banner is shown: its strip belongs to the content.
    const float bannerTop = window.y;
    const std::vector<std::string> content = {"BtnDown",     "BtnCurrentNote", "BtnUp",
                                              "RectFlute",   "BtnImgPhoto",    "BtnPlay",
                                              "BtnPlayStaff"};
    for (std::size_t i = 0; i < content.size(); ++i) {
        const glm::vec4 a = ScreenRect(content[i]);
        EXPECT_TRUE(a.x >= 0.0f && a.x + a.z <= window.x + 0.5f) << content[i] << Describe(a);
        EXPECT_TRUE(a.y >= barBottom - 0.5f && a.y + a.w <= bannerTop + 0.5f)
            << content[i] << Describe(a);
        for (std::size_t j = i + 1; j < content.size(); ++j) {
            EXPECT_FALSE(Overlap(a, ScreenRect(content[j]))) << content[i] << " and " << content[j];
        }
    }
    EXPECT_LT(ScreenRect("ChartArea").x + ScreenRect("ChartArea").z, ScreenRect("BtnPlayStaff").x);
    // The mark rides on the staff card.
    const glm::vec4 logo = ScreenRect("AppLogo");
    const glm::vec4 staff = ScreenRect("BtnPlayStaff");
    EXPECT_TRUE(logo.x > staff.x && logo.x + logo.z < staff.x + staff.z && logo.y > staff.y &&
                logo.y + logo.w < staff.y + staff.w)
        << Describe(logo) << " on " << Describe(staff);

    // The picker pages shrink to fit above the banner strip.
    for (SceneObject* page : {view->fingeringPage.Get(), view->namingPage.Get()}) {
        page->SetActive(true);
        Frame();
        const glm::vec4 card = page->FindChild("Card")->GetRectTransform()->ScreenRect();
        EXPECT_TRUE(card.y >= barBottom && card.y + card.w <= bannerTop + 0.5f)
            << page->Name() << Describe(card);
        page->SetActive(false);
    }

    // So does the rate dialog's card, on its own canvas.
    SceneObject* rateDialog = SceneObject::Find("RateCanvas")->FindChild("RateDialog");
    rateDialog->SetActive(true);
    Frame();
    const glm::vec4 rateCard = rateDialog->FindChild("Card")->GetRectTransform()->ScreenRect();
    EXPECT_TRUE(rateCard.y >= 0.0f && rateCard.y + rateCard.w <= window.y) << Describe(rateCard);
    rateDialog->SetActive(false);

    ShowPiano();
    Frame();
    const glm::vec4 piano = ScreenRect("Piano");
    const auto* aligner =
        SceneObject::Find("TurnedPianoAligner")->GetComponent<MainScene::RotatedPianoAligner>();
    const float canvasHeight = window.y / scale;
    EXPECT_NEAR(piano.w, (canvasHeight - static_cast<float>(aligner->_margin)) * scale, 1.0f)
        << "the turned piano spans the height less the margin";
    EXPECT_NEAR(piano.x + piano.z, window.x, 1.0f) << "the key fronts at the right edge";
    EXPECT_TRUE(piano.y > barBottom && piano.y + piano.w < bannerTop) << Describe(piano);
    for (const char* name : {"ChartArea", "BtnPlay", "BtnImgPhoto", "BtnPlayStaff"}) {
        EXPECT_FALSE(Overlap(piano, ScreenRect(name))) << name;
    }
    EXPECT_TRUE(SceneObject::Find("BtnPlayStaff")) << "the staff stays beside the piano";
    EXPECT_FALSE(Overlap(ScreenRect("ChartArea"), ScreenRect("BtnPlayStaff")));
    // The labels are turned back: they read left to right like every other text.
    for (const auto* list : {&keyboard->WhiteKeysList(), &keyboard->BlackKeysList()}) {
        const SceneObject* label = list->front()->GetSceneObject().FindChild("Label");
        ASSERT_NE(label, nullptr);
        const glm::vec4 across =
            label->GetRectTransform()->WorldMatrix() * glm::vec4(1.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_GT(across.x, 0.0f);
        EXPECT_NEAR(across.y, 0.0f, 1e-4f);
    }
    // Less wide screens squeeze the keys along the keyboard.
    const glm::vec3 pianoScale = SceneObject::Find("Piano")->GetRectTransform()->localScale;
    const float aspect = window.x / window.y;
    EXPECT_NEAR(pianoScale.x / pianoScale.y, aspect < 1.4f ? 0.8f : 1.0f, 1e-5f);
}

TEST_P(WideScreenTest, TurnedKeysPlayAndWhatSlidOutOfThePanelCannotBeTouched) {
    ShowPiano();
    Frame();
    const glm::vec4 panel = ScreenRect("Piano");
    KeyProperty* inside = nullptr;
    KeyProperty* outside = nullptr;
    for (const auto& key : keyboard->WhiteKeysList()) {
        // Near the key front, below any black key beside it.
        const glm::vec2 point = WindowPointOn(*key, {0.5f, 0.1f});
        const bool within = point.y > panel.y + 2.0f && point.y < panel.y + panel.w - 2.0f;
        KeyProperty*& found = within ? inside : outside;
        if (!found) {
            found = key.Get();
        }
    }
    ASSERT_TRUE(inside && outside) << "the row is longer than the turned panel";

    const glm::vec2 point = WindowPointOn(*inside, {0.5f, 0.1f});
    PressAt(point);
    EXPECT_TRUE(inside->IsPressed());
    EXPECT_EQ(scene->CurrentNote()->name, inside->noteName);
    EXPECT_TRUE(audio->IsPlaying());
    ReleaseAt(point);
    EXPECT_FALSE(inside->IsPressed());

    const std::string before = scene->CurrentNote()->name;
    const glm::vec2 hidden = WindowPointOn(*outside, {0.5f, 0.1f});
    PressAt(hidden);
    EXPECT_FALSE(outside->IsPressed()) << "a key beyond the panel's end answered a touch";
    EXPECT_EQ(scene->CurrentNote()->name, before);
    ReleaseAt(hidden);
}

INSTANTIATE_TEST_SUITE_P(WideShapes, WideScreenTest,
                         ::testing::Values(WindowSize{1920, 1080}, WindowSize{1280, 800},
                                           WindowSize{1024, 768}, WindowSize{1000, 800}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

struct TallScreen {
    WindowSize size;
    bool notched;
};

class TallScreenTest : public ScreenShapeFixture, public ::testing::WithParamInterface<TallScreen> {
protected:
    void SetUp() override { OpenWindow(GetParam().size, GetParam().notched); }
};

TEST_P(TallScreenTest, TheChartKeepsItsRoundHolesAndClearOfTheTopBar) {
    const glm::vec2 window(GetParam().size.width, GetParam().size.height);
    const glm::vec4 bar = ScreenRect("TopBar 2D");
    ExpectApart({"BtnDown", "BtnCurrentNote", "BtnUp", "RectFlute", "BtnImgPhoto", "BtnPlay",
                 "BtnPlayStaff"},
                window, bar.y + bar.w, window.y);
    // The corrections squeeze the drawing to 0.6 (tall) or 0.62 (notched) of its height; it
    // is authored at that scale, so the holes stay round.
    for (const char* hole : {"Hole1", "Hole4"}) {
        const glm::vec4 rect = ScreenRect(hole);
        EXPECT_NEAR(rect.w / rect.z, 1.0f, 0.04f) << hole << Describe(rect);
    }
}

INSTANTIATE_TEST_SUITE_P(TallShapes, TallScreenTest,
                         ::testing::Values(TallScreen{{480, 960}, false},
                                           TallScreen{{442, 960}, true},
                                           TallScreen{{480, 960}, true}),
                         [](const ::testing::TestParamInfo<TallScreen>& info) {
                             return std::to_string(info.param.size.width) + "x" +
                                    std::to_string(info.param.size.height) +
                                    (info.param.notched ? "Notched" : "");
                         });

/// Opens upright; tests turn the window by handing the application a second backend.
class TurningTest : public ScreenShapeFixture {
protected:
    void SetUp() override { OpenWindow({540, 960}); }
    engine::HeadlessBackend turned;
};

TEST_F(TurningTest, TurningTheWindowLaysTheScreenOutAgainAndKeepsTheNote) {
    const auto turnedPiano = [] {
        const glm::quat rotation = SceneObject::Find("MainSceneController")
                                       ->GetComponent<OutputController>()
                                       ->piano->GetRectTransform()
                                       ->localRotation;
        return std::abs(glm::angle(rotation)) > 1.0f;
    };
    EXPECT_FALSE(turnedPiano());
    const std::string note = scene->CurrentFlute()->notes.at(9).name;
    scene->SetNoteByName(note);

    for (const WindowSize size : {WindowSize{960, 540}, WindowSize{540, 960}}) {
        engine::HeadlessBackend& next = size.width > size.height ? turned : backend;
        if (!next.Renderer()) {
            ASSERT_TRUE(Open(next, size));
        }
        engine::Application::SetBackend(&next);
        Frames(5);  // noticed, switched a frame later, built, started, updated
        EXPECT_EQ(turnedPiano(), size.width > size.height);
        ASSERT_NE(MainSceneController::Instance(), nullptr);
        EXPECT_EQ(MainSceneController::Instance()->CurrentNote()->name, note);
        EXPECT_GE(log.CountContaining(engine::LogLevel::Info, "laying the main screen out again"),
                  1);
    }
}

// ---- the chart stays large on every shape ------------------------------------------------------

struct Shape {
    const char* name;
    WindowSize size;
    bool notched = false;
};

std::string ShapeName(const ::testing::TestParamInfo<Shape>& info) {
    return std::string(info.param.name) + "_" + std::to_string(info.param.size.width) + "x" +
           std::to_string(info.param.size.height) + (info.param.notched ? "Notched" : "");
}

/// Every shape the main screen is checked on: phones, tablets and desktop windows both ways
/// up, and notched phones upright and on their side.
const Shape ALL_SHAPES[] = {Shape{"9_19_5", {360, 780}},       Shape{"9_19_5", {1080, 2340}},
                            Shape{"9_16", {540, 960}},         Shape{"9_16", {1080, 1920}},
                            Shape{"2_3", {640, 960}},          Shape{"3_4", {720, 960}},
                            Shape{"3_4", {1536, 2048}},        Shape{"4_5", {800, 1000}},
                            Shape{"5_6", {820, 1000}},         Shape{"5_6", {850, 1000}},
                            Shape{"9_10", {900, 1000}},        Shape{"1_1", {800, 800}},
                            Shape{"1_1", {1000, 1000}},        Shape{"5_4", {1000, 800}},
                            Shape{"5_4", {1280, 1024}},        Shape{"4_3", {1024, 768}},
                            Shape{"16_9", {960, 540}},         Shape{"16_9", {1920, 1080}},
                            Shape{"21_9", {1260, 540}},        Shape{"21_9", {2100, 900}},
                            Shape{"9_19_5", {442, 960}, true}, Shape{"21_9", {1260, 540}, true}};

class ChartSizeTest : public ScreenShapeFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override { OpenWindow(GetParam().size, GetParam().notched); }

    glm::vec2 Window() const { return {GetParam().size.width, GetParam().size.height}; }
    float ShortSide() const { return std::min(Window().x, Window().y); }
    /// The smaller side of an element on screen: a hole's or a round button's diameter.
    static float Diameter(const std::string& name) {
        const glm::vec4 rect = ScreenRect(name);
        return std::min(rect.z, rect.w);
    }
    void ExpectLargeChart(const char* when) {
        EXPECT_GE(Diameter("Hole1") / ShortSide(), 0.04f) << "hole, " << when;
        for (const char* arrow : {"BtnUp", "BtnDown"}) {
            EXPECT_GE(Diameter(arrow) / ShortSide(), 0.09f) << arrow << ", " << when;
        }
    }
};

TEST_P(ChartSizeTest, HolesAndArrowsStayLargeAndNothingOverlapsWithOrWithoutThePiano) {
    const glm::vec4 bar = ScreenRect("TopBar 2D");
    const bool wide = scenes::MainScreenView::IsLandscape();
    // A turned notched phone has its notch at one side or the other: everything keeps clear of
    // both, and the top bar stays at the top.
    const float sides =
        GetParam().notched && wide ? scenes::MainScreenView::NOTCH_DEPTH * ScaleFactor() : 0.0f;
    if (sides > 0.0f) {
        EXPECT_NEAR(bar.y, 0.0f, 0.5f);
        ExpectApart({"BtnHelp", "BtnListen", "BtnVersion 2D", "BtnPiano 2D", "BtnPractice"},
                    Window(), 0.0f, bar.y + bar.w, sides);
    }
    const std::vector<std::string> content = {"BtnDown",     "BtnCurrentNote", "BtnUp",
                                              "RectFlute",   "BtnImgPhoto",    "BtnPlay",
                                              "BtnPlayStaff"};
    ExpectLargeChart("piano hidden");
    ExpectApart(content, Window(), bar.y + bar.w, Window().y, sides);

    ShowPiano();
    Frame();
    // Upright the piano takes the staff's place; wide the staff stays beside it.
    std::vector<std::string> shown(content.begin(), content.end() - (wide ? 0 : 1));
    shown.push_back("Piano");
    ExpectLargeChart("piano shown");
    ExpectApart(shown, Window(), bar.y + bar.w, Window().y, sides);
    EXPECT_EQ(SceneObject::Find("BtnPlayStaff") != nullptr, wide);
    // However much of the panel gives way, its tool strip and its keys stay on screen.
    for (const char* name : {"BtnPlus", "BtnMinus"}) {
        const glm::vec4 button = ScreenRect(name);
        const glm::vec4 piano = ScreenRect("Piano");
        EXPECT_TRUE(button.x >= piano.x - 0.5f && button.x + button.z <= piano.x + piano.z + 0.5f &&
                    button.y >= piano.y - 0.5f && button.y + button.w <= piano.y + piano.w + 0.5f)
            << name << Describe(button) << " in " << Describe(piano);
    }
    EXPECT_FALSE(keyboard->WhiteKeysList().empty());
}

INSTANTIATE_TEST_SUITE_P(Shapes, ChartSizeTest, ::testing::ValuesIn(ALL_SHAPES), ShapeName);

// ---- the listening strip fits every shape ------------------------------------------------------

/// Reads the phrase table the app ships: each language's text of a phrase.
std::vector<std::string> EveryTranslation(const std::string& phrase) {
    std::ifstream file(std::filesystem::path(FINGERHOLE_SOURCE_DIR) / "resources" / "Localization" /
                       "Phrases.json");
    const nlohmann::json table = nlohmann::json::parse(file);
    std::vector<std::string> texts;
    for (const auto& [language, text] : table.at("phrases").at(phrase).items()) {
        texts.push_back(text.get<std::string>());
    }
    return texts;
}

/// A microphone in a quiet room: it opens and hears nothing.
class QuietCapture : public engine::AudioCapture {
public:
    bool Start(Consumer newConsumer, std::string&) override {
        consumer = std::move(newConsumer);
        return true;
    }
    void Stop() override { consumer = nullptr; }
    bool IsRunning() const override { return consumer != nullptr; }
    int SampleRate() const override { return 48000; }
    void Pump() override {
        if (consumer) {
            consumer(std::vector<float>(800, 0.0f));
        }
    }

private:
    Consumer consumer;
};

class ListenStripTest : public ScreenShapeFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::Fonts::Initialize(FINGERHOLE_FONTS));
        OpenWindow(GetParam().size, GetParam().notched);
        strip =
            SceneObject::Find("MainSceneController")->GetComponent<listen::ListenPanelController>();
        ASSERT_NE(strip, nullptr);
    }
    void TearDown() override {
        ScreenShapeFixture::TearDown();
        engine::AudioCapture::SetCurrent(nullptr);
        engine::Fonts::Shutdown();
    }
    /// The listen button, as a tap on it.
    void ToggleListening() {
        strip->OnBtnListenClick();
        Frame();
    }

    /// The strip lies inside the window and the chart area and clears the chart, the play
    /// button, the staff card and the piano, whichever are shown.
    void ExpectStripInPlace(const char* when) const {
        ASSERT_TRUE(strip->listenPanel->ActiveInHierarchy()) << when;
        const glm::vec4 panel = ScreenRect("ListenPanel");
        const glm::vec2 window(GetParam().size.width, GetParam().size.height);
        EXPECT_TRUE(Inside(panel, {0.0f, 0.0f, window.x, window.y}))
            << when << ": off the window " << Describe(panel);
        EXPECT_TRUE(Inside(panel, ScreenRect("ChartArea")))
            << when << ": off the chart area " << Describe(panel);
        for (const char* name : {"RectFlute", "BtnPlay", "BtnPlayStaff", "Piano"}) {
            const SceneObject* other = SceneObject::Find(name);
            if (other && other->ActiveInHierarchy()) {
                EXPECT_FALSE(Overlap(panel, ScreenRect(name))) << when << ": covers " << name;
            }
        }
    }
    static bool Inside(glm::vec4 inner, glm::vec4 outer) {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
               inner.x + inner.z <= outer.x + outer.z + 0.5f &&
               inner.y + inner.w <= outer.y + outer.w + 0.5f;
    }

    /// Screen pixels per unit of the text's own height.
    static float PixelsPerUnit(const engine::Text& text) {
        const engine::RectTransform* rect = text.GetSceneObject().GetRectTransform();
        return rect->ScreenRect().w / rect->Rect().w;
    }
    /// Each of `contents` fits the text's box whole, as the drawer lays it out, at no less than
    /// `least` of the pixel size the neighbouring variant name is drawn at.
    static void ExpectFits(const engine::Text& text, const std::vector<std::string>& contents,
                           float least) {
        const auto* variant = SceneObject::Find("TxtVariant")->GetComponent<engine::Text>();
        const float neighbour = variant->fontSize * PixelsPerUnit(*variant);
        const glm::vec4 box = text.GetSceneObject().GetRectTransform()->ScreenRect();
        engine::TextRequest request;
        request.bold = text.bold;
        request.wrap = text.wrap;
        request.bestFit = text.bestFit;
        request.pixelSize = static_cast<int>(std::lround(text.fontSize * PixelsPerUnit(text)));
        request.minPixelSize =
            static_cast<int>(std::lround(text.minFontSize * PixelsPerUnit(text)));
        request.boxWidth = static_cast<int>(box.z);
        request.boxHeight = static_cast<int>(box.w);
        engine::TextFitter fitter;
        for (const std::string& content : contents) {
            request.text = content;
            const auto layout = fitter.Fit(request);
            EXPECT_FALSE(layout->cut) << content;
            EXPECT_LE(layout->width, box.z + 0.5f) << content;
            EXPECT_LE(layout->height, box.w + 0.5f) << content;
            EXPECT_GE(layout->pixelSize, least * neighbour) << content;
        }
    }

    listen::ListenPanelController* strip = nullptr;
};

TEST_P(ListenStripTest, TheStripStaysOnTheChartAreaAndItsTextsFitReadably) {
    // Nothing to listen with: the reason has the strip to itself.
    ToggleListening();
    ExpectStripInPlace("no microphone");
    EXPECT_FALSE(strip->btnReferencePitch->GetSceneObject().ActiveInHierarchy());
    ExpectFits(*strip->txtListenStatus, EveryTranslation("ListenNoMicrophone"), 0.65f);
    ToggleListening();

    QuietCapture quiet;
    engine::AudioCapture::SetCurrent(&quiet);
    ToggleListening();
    ExpectStripInPlace("listening");
    ASSERT_TRUE(strip->btnReferencePitch->GetSceneObject().ActiveInHierarchy());
    ExpectFits(*strip->txtListenStatus, EveryTranslation("ListenHint"), 0.8f);
    std::vector<std::string> pitches;
    for (const std::string& phrase : EveryTranslation("ReferencePitch")) {
        for (const int hz : listen::ReferencePitch::CHOICES) {
            pitches.push_back(
                localization::Localization::Fill(phrase, {{"hz", std::to_string(hz)}}));
        }
    }
    ExpectFits(*strip->txtReferencePitch, pitches, 0.7f);
    // The longest names and cents the readout shows.
    ExpectFits(*strip->txtHeardNote, {"C\u266F\nD\u266D", "Sol\u266F\nLa\u266D"}, 1.0f);
    ExpectFits(*strip->txtHeardCents, {"\u221250 \u00A2"}, 0.8f);

    ShowPiano();
    Frame();
    ExpectStripInPlace("piano shown");
    ToggleListening();
}

INSTANTIATE_TEST_SUITE_P(Shapes, ListenStripTest, ::testing::ValuesIn(ALL_SHAPES), ShapeName);
INSTANTIATE_TEST_SUITE_P(ShortWide, ListenStripTest,
                         ::testing::Values(Shape{"2_1", {1280, 640}}, Shape{"16_9", {1280, 720}},
                                           Shape{"2_1", {1280, 640}, true}),
                         ShapeName);

TEST(MainScreenArrangementTest, TheShapeChoosesTheArrangementThatFitsItBetter) {
    using Layout = MainScene::MainScreenLayout;
    const float hold = 0.042f / 56.0f;
    const float floor = 0.0405f / 56.0f;
    const Layout::Blocks upright{
        {960.0f, 850.0f}, {960.0f, 470.0f}, 660.0f, 462.0f, hold, 0.0f, floor};
    const Layout::Blocks wide{
        {960.0f, 850.0f}, {560.0f, 470.0f}, 396.0f, 277.2f, hold, 640.0f, floor};
    // Canvas sizes of the main canvas (1080 x 1920 matched halfway) at these aspects.
    const auto band = [](float aspect) {
        Layout::Band band;
        band.canvas = {1440.0f * std::sqrt(aspect), 1440.0f / std::sqrt(aspect)};
        band.top = 260.0f;
        return band;
    };
    // Near-square portrait shapes go wide: upright, the piano would leave the chart too little.
    for (const float aspect : {9.0f / 19.5f, 9.0f / 16.0f, 2.0f / 3.0f, 3.0f / 4.0f, 0.8f}) {
        EXPECT_EQ(Layout::Best(upright, band(aspect), wide, band(aspect)),
                  Layout::Arrangement::Upright)
            << aspect;
    }
    for (const float aspect : {0.9f, 1.0f, 5.0f / 4.0f, 4.0f / 3.0f, 16.0f / 9.0f, 21.0f / 9.0f}) {
        EXPECT_EQ(Layout::Best(upright, band(aspect), wide, band(aspect)),
                  Layout::Arrangement::Wide)
            << aspect;
    }
    // With the piano shown: on a tablet upright the piano gives up height for the chart, down
    // to its smallest; on a square the staff moves over the turned piano, which a 16:9 screen
    // keeps in a row with the staff; a tall phone keeps the whole piano.
    struct Case {
        float aspect;
        Layout::Arrangement arrangement;
        bool smallerPiano;
        bool staffOverPiano;
    };
    for (const Case& c : {Case{9.0f / 16.0f, Layout::Arrangement::Upright, false, false},
                          Case{0.75f, Layout::Arrangement::Upright, true, false},
                          Case{1.0f, Layout::Arrangement::Wide, true, true},
                          Case{16.0f / 9.0f, Layout::Arrangement::Wide, false, false}}) {
        Layout::Band shown = band(c.aspect);
        shown.pianoShown = true;
        const Layout::Blocks& blocks = c.arrangement == Layout::Arrangement::Wide ? wide : upright;
        const Layout::Plan plan = Layout::PlanFor(c.arrangement, blocks, shown);
        const float shortSide = std::min(shown.canvas.x, shown.canvas.y);
        EXPECT_GE(plan.chartScale + 1e-4f, std::min(hold * shortSide, 1.0f)) << c.aspect;
        EXPECT_EQ(plan.pianoExtent < blocks.piano - 1e-3f, c.smallerPiano) << c.aspect;
        EXPECT_GE(plan.pianoExtent, blocks.smallestPiano - 1e-3f) << c.aspect;
        EXPECT_EQ(plan.staffOverPiano, c.staffOverPiano) << c.aspect;
        if (c.arrangement == Layout::Arrangement::Wide) {
            EXPECT_GE(plan.pianoLength, 640.0f) << c.aspect;
            EXPECT_LE(plan.pianoLength, shown.TopEdge() - shown.BottomEdge()) << c.aspect;
        }
    }
    // A banner or the piano takes room from the staff and the chart, never from the bar.
    Layout::Band withBanner = band(0.75f);
    withBanner.bottom = 150.0f;
    const Layout::Plan free = Layout::PlanFor(Layout::Arrangement::Upright, upright, band(0.75f));
    const Layout::Plan banner = Layout::PlanFor(Layout::Arrangement::Upright, upright, withBanner);
    EXPECT_LT(banner.staffScale, free.staffScale);
    EXPECT_GT(banner.staffCentre.y - banner.staffScale * 235.0f,
              -withBanner.canvas.y * 0.5f + 150.0f);
}

// ---- a banner keeps its strip, and only while it is shown ------------------------------------

class BannerStripTest : public ScreenShapeFixture,
                        public ::testing::WithParamInterface<WindowSize> {
protected:
    void SetUp() override {
        ads::MobileAds::Reset();
        transport = std::make_shared<ScriptedTransport>();
        ads::MobileAds::SetTransport(transport);
        OpenWindow(GetParam());
    }
    void TearDown() override {
        ScreenShapeFixture::TearDown();
        ads::MobileAds::Reset();
    }
    /// The lowest window row any content reaches.
    static float ContentBottom() {
        float bottom = 0.0f;
        for (const char* name : {"ChartArea", "BtnPlayStaff", "Piano"}) {
            if (SceneObject::Find(name)) {
                const glm::vec4 rect = ScreenRect(name);
                bottom = std::max(bottom, rect.y + rect.w);
            }
        }
        return bottom;
    }
    std::shared_ptr<ScriptedTransport> transport;
};

TEST_P(BannerStripTest, ContentUsesTheStripUntilABannerShowsThenLeavesItFree) {
    const float window = static_cast<float>(GetParam().height);
    const float strip = scenes::MainScreenView::BANNER_HEIGHT * ScaleFactor();
    ads::MobileAds::WaitForInitialization();
    Frames(3);
    ASSERT_EQ(transport->calls.size(), 1u) << "the banner was requested";
    EXPECT_GT(ContentBottom(), window - strip) << "no ad yet: the strip is the content's";

    transport->Answer(0, ads::AdLoadResult::Filled());
    Frames(3);
    EXPECT_LE(ContentBottom(), window - strip + 0.5f);
    ShowPiano();
    Frame();
    EXPECT_LE(ContentBottom(), window - strip + 0.5f) << "with the piano shown";
}

INSTANTIATE_TEST_SUITE_P(Shapes, BannerStripTest,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{720, 960},
                                           WindowSize{1000, 1000}, WindowSize{1920, 1080}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// ---- staff lines -----------------------------------------------------------------------------

class StaffLinesTest : public ScreenShapeFixture, public ::testing::WithParamInterface<WindowSize> {
protected:
    void SetUp() override { OpenWindow(GetParam()); }
};

TEST_P(StaffLinesTest, AllFiveLinesDrawEquallyThick) {
    engine::UiRenderer renderer(backend.Renderer());
    renderer.Draw(glm::vec4(1.0f));
    // Down a column of the lines' right part, clear of the clef and the note.
    const glm::vec4 line = ScreenRect("Line0");
    const int x = static_cast<int>(line.x + line.z * 0.9f);
    const glm::vec4 card = ScreenRect("BtnPlayStaff");
    std::vector<int> runs;
    int run = 0;
    for (int y = static_cast<int>(card.y); y < static_cast<int>(card.y + card.w); ++y) {
        Uint32 pixel = 0;
        const SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(backend.Renderer(), &one, SDL_PIXELFORMAT_RGBA8888, &pixel, 4);
        const bool ink = ((pixel >> 24) & 0xFF) < 0x80 && ((pixel >> 16) & 0xFF) < 0x80;
        if (ink) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    ASSERT_EQ(runs.size(), 5u);
    for (const int thickness : runs) {
        EXPECT_EQ(thickness, runs.front());
    }
    EXPECT_GE(runs.front(), 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, StaffLinesTest,
                         ::testing::Values(WindowSize{360, 640}, WindowSize{397, 706},
                                           WindowSize{480, 853}, WindowSize{540, 960},
                                           WindowSize{611, 1086}, WindowSize{720, 1280},
                                           WindowSize{733, 1303}, WindowSize{1080, 1920},
                                           WindowSize{1023, 767}, WindowSize{1366, 768}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace keyboard::test
