#include <gtest/gtest.h>

#include "LayoutFixture.h"
#include "engine/core/Lifecycle.h"
#include "layout/FitByHeightScaler.h"
#include "layout/FitInsideScaler.h"
#include "layout/LinkIsActive.h"
#include "layout/ParentScaleCanceller.h"
#include "layout/RectTransformAttacher.h"
#include "layout/RotatedPianoAligner.h"
#include "layout/ScaleAspectChanger.h"
#include "layout/ToolboxAligner.h"

namespace {

using LayoutComponentsTest = LayoutFixture;

TEST_F(LayoutComponentsTest, AttacherSitsRightOfItsScaledTarget) {
    OpenWindow(540, 960);
    auto* target = Element("Target");
    target->anchoredPosition = {100.0f, 7.0f};
    target->sizeDelta = {300.0f, 50.0f};
    target->localScale = {0.5f, 1.0f, 1.0f};
    auto* own = Element("Toolbox");
    own->anchoredPosition = {0.0f, 42.0f};
    auto* attacher = own->GetSceneObject().AddComponent<UI::RectTransformAttacher>();
    attacher->_target = target;
    attacher->SetMargin(90.0f);
    attacher->ApplyInEditor();
    EXPECT_EQ(own->anchoredPosition, glm::vec2(340.0f, 42.0f));
}

TEST_F(LayoutComponentsTest, ToolboxMarginFollowsPianoAndAspect) {
    const struct {
        int width, height;
        bool pianoShown;
        float margin;
    } cases[] = {{1500, 1000, false, 90.0f},
                 {1500, 1000, true, 10.0f},
                 {1600, 1000, true, 90.0f},
                 {1920, 1080, true, 90.0f}};
    for (const auto& c : cases) {
        OpenWindow(c.width, c.height);
        auto* piano = Element("Piano");
        piano->GetSceneObject().SetActive(c.pianoShown);
        auto* own = Element("Toolbox");
        auto* attacher = own->GetSceneObject().AddComponent<UI::RectTransformAttacher>();
        auto* aligner = own->GetSceneObject().AddComponent<MainScene::ToolboxAligner>();
        aligner->_piano = &piano->GetSceneObject();
        Frame();
        Frame();
        EXPECT_FLOAT_EQ(attacher->Margin(), c.margin) << c.width << "x" << c.height;
        engine::SceneManager::Reset();
    }
}

TEST_F(LayoutComponentsTest, TurnedPianoSpansTheCanvasHeightLessItsMargin) {
    OpenWindow(1080, 1920);
    auto* piano = Element("Piano");
    piano->sizeDelta = {500.0f, 300.0f};
    piano->localScale = {0.8f, 0.8f, 1.0f};
    auto* canvasRect = Element("FakeCanvas");
    canvasRect->sizeDelta = {1920.0f, 1080.0f};
    auto* aligner = piano->GetSceneObject().AddComponent<MainScene::RotatedPianoAligner>();
    aligner->_piano = piano;
    aligner->_canvas = canvasRect;
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(piano->sizeDelta.x, 1100.0f);
    EXPECT_FLOAT_EQ(piano->sizeDelta.y, 300.0f);
}

TEST_F(LayoutComponentsTest, FitByHeightScalesWithinItsMaximum) {
    const struct {
        float canvasHeight, ownHeight, expected;
    } cases[] = {{1080.0f, 1000.0f, 0.88f}, {1080.0f, 400.0f, 1.0f}, {150.0f, 400.0f, 0.7f}};
    for (const auto& c : cases) {
        OpenWindow(540, 960);
        auto* canvasRect = Element("FakeCanvas");
        canvasRect->sizeDelta = {1000.0f, c.canvasHeight};
        auto* own = Element("Chart");
        own->sizeDelta = {200.0f, c.ownHeight};
        own->localScale = glm::vec3(0.7f);
        auto* scaler = own->GetSceneObject().AddComponent<MainScene::FitByHeightScaler>();
        scaler->_canvas = canvasRect;
        Frame();
        Frame();
        EXPECT_NEAR(own->localScale.y, c.expected, 1e-5f) << c.canvasHeight << " " << c.ownHeight;
        EXPECT_NEAR(own->localScale.x, own->localScale.y, 1e-5f);  // proportions kept
        engine::SceneManager::Reset();
    }
}

TEST_F(LayoutComponentsTest, FitInsideScalesToTheTighterOfWidthAndHeight) {
    const struct {
        glm::vec2 canvas;
        float expected;
    } cases[] = {{{884.0f, 1920.0f}, 0.824f},    // a narrow phone: the width decides
                 {{2560.0f, 1080.0f}, 0.6220f},  // a low wide window: the height decides
                 {{1080.0f, 1920.0f}, 1.0f}};    // room to spare: never above the maximum
    for (const auto& c : cases) {
        OpenWindow(540, 960);
        auto* canvasRect = Element("FakeCanvas");
        canvasRect->sizeDelta = c.canvas;
        auto* own = Element("Card");
        own->sizeDelta = {1000.0f, 1640.0f};
        own->localScale = glm::vec3(0.7f);
        auto* scaler = own->GetSceneObject().AddComponent<MainScene::FitInsideScaler>();
        scaler->_canvas = canvasRect;
        Frame();
        Frame();
        EXPECT_NEAR(own->localScale.y, c.expected, 1e-3f) << c.canvas.x << " x " << c.canvas.y;
        EXPECT_NEAR(own->localScale.x, own->localScale.y, 1e-5f);
        engine::SceneManager::Reset();
    }
}

TEST_F(LayoutComponentsTest, ScaleCancellerKeepsALabelItsSizeWhateverItsButtonsScale) {
    OpenWindow(540, 960);
    auto* button = Element("Button");
    button->sizeDelta = {420.0f, 120.0f};
    engine::SceneObject* label =
        engine::SceneObject::Create("Label", &button->GetSceneObject(), true);
    engine::RectTransform* rect = label->GetRectTransform();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->sizeDelta = {0.0f, 0.0f};
    label->AddComponent<MainScene::ParentScaleCanceller>()->_size = {500.0f, 120.0f};
    // Scaled down after the first frame, as the aligner does at the scene's start; then back.
    for (const float scale : {1.0f, 0.5436874f, 0.8f}) {
        button->localScale = glm::vec3(scale);
        Frame();
        const glm::vec4 onScreen = rect->ScreenRect();
        const glm::vec4 own = button->ScreenRect();
        const float factor = canvas->GetComponent<engine::Canvas>()->ScaleFactor();
        EXPECT_NEAR(onScreen.z, 500.0f * factor, 0.01f) << scale;
        EXPECT_NEAR(onScreen.w, 120.0f * factor, 0.01f) << scale;
        // Centred on its button.
        EXPECT_NEAR(onScreen.x + onScreen.z * 0.5f, own.x + own.z * 0.5f, 0.01f) << scale;
        EXPECT_NEAR(onScreen.y + onScreen.w * 0.5f, own.y + own.w * 0.5f, 0.01f) << scale;
    }
}

TEST_F(LayoutComponentsTest, AspectChangerSqueezesOnlyBelowTheThreshold) {
    const struct {
        int width, height;
        float ratio;
    } cases[] = {{1333, 1000, 0.8f}, {1600, 1000, 1.0f}, {1920, 1080, 1.0f}};
    for (const auto& c : cases) {
        OpenWindow(c.width, c.height);
        auto* own = Element("Panel");
        own->localScale = {1.0f, 0.5f, 1.0f};
        own->GetSceneObject().AddComponent<MainScene::ScaleAspectChanger>();
        Frame();
        EXPECT_FLOAT_EQ(own->localScale.x, 0.5f * c.ratio) << c.width;
        engine::SceneManager::Reset();
    }
}

TEST_F(LayoutComponentsTest, LinkedObjectFollowsActivityNotTheComponent) {
    OpenWindow(540, 960);
    auto* source = engine::SceneObject::Create("Source");
    auto* linked = engine::SceneObject::Create("Linked");
    UI::LinkIsActive* link = nullptr;
    {
        engine::Lifecycle::Suspension building;
        link = source->AddComponent<UI::LinkIsActive>();
        link->_linkedObject = linked;
    }
    engine::Lifecycle::WakeTree(*source);
    source->SetActive(false);
    EXPECT_FALSE(linked->ActiveSelf());
    source->SetActive(true);
    EXPECT_TRUE(linked->ActiveSelf());
    link->SetEnabled(false);
    EXPECT_TRUE(linked->ActiveSelf());
}

}  // namespace
