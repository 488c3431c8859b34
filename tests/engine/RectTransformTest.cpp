#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

void ExpectRect(const glm::vec4& actual, const glm::vec4& expected) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-3f) << "component " << i;
    }
}

class RectTransformTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvas = SceneObject::Create("Canvas", nullptr, true);
        canvas->AddComponent<Canvas>();
    }
    RectTransform* Element(SceneObject* parent = nullptr) {
        return SceneObject::Create("Element", parent ? parent : canvas, true)->GetRectTransform();
    }

    SceneObject* canvas = nullptr;
};

struct Placement {
    std::string what;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    glm::vec4 screenRect;  // at the reference resolution: one canvas unit per pixel
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheElementOnScreen) {
    const Placement placements[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 100},
         {490, 910, 100, 100}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {100, 50}, {960, 30, 100, 50}},
        {"bottom left corner", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 100}, {0, 1820, 200, 100}},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -60},
         {20, 30, 1040, 1860}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {0, 0, 1080, 200}},
        {"offset from centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, -100},
         {50, 20},
         {640, 1040, 50, 20}},
    };
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.what);
        RectTransform* rect = Element();
        rect->anchorMin = p.anchorMin;
        rect->anchorMax = p.anchorMax;
        rect->pivot = p.pivot;
        rect->anchoredPosition = p.anchoredPosition;
        rect->sizeDelta = p.sizeDelta;
        ExpectRect(rect->ScreenRect(), p.screenRect);
    }
}

TEST_F(RectTransformTest, StretchInsetsHoldForAnyPivot) {
    for (const glm::vec2 pivot : {glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(1.0f, 0.25f)}) {
        SCOPED_TRACE(pivot.x);
        RectTransform* rect = Element();
        rect->pivot = pivot;
        rect->Stretch(10, 20, 30, 40);
        ExpectRect(rect->ScreenRect(), {10, 40, 1040, 1860});
    }
}

TEST_F(RectTransformTest, ChildAnchorsAreFractionsOfItsParentsRectangle) {
    RectTransform* panel = Element();
    panel->Place({0.5f, 0.5f}, {100, 0}, {400, 400});
    RectTransform* quarter = Element(&panel->GetSceneObject());
    quarter->anchorMin = {0, 0};
    quarter->anchorMax = {0.5f, 0.5f};
    quarter->sizeDelta = {0, 0};
    ExpectRect(quarter->ScreenRect(), {440, 960, 200, 200});
    EXPECT_EQ(quarter->Size(), glm::vec2(200, 200));
}

TEST_F(RectTransformTest, RotationAndScaleTurnAroundThePivot) {
    RectTransform* bar = Element();
    bar->sizeDelta = {200, 100};
    bar->SetLocalEulerAngles({0, 0, 90});
    ExpectRect(bar->ScreenRect(), {490, 860, 100, 200});

    RectTransform* grown = Element();
    grown->localScale = glm::vec3(2.0f);
    ExpectRect(grown->ScreenRect(), {440, 860, 200, 200});

    RectTransform* diamond = Element();
    diamond->SetLocalEulerAngles({0, 0, 45});
    EXPECT_TRUE(diamond->ContainsScreenPoint({600, 960}));
    EXPECT_FALSE(diamond->ContainsScreenPoint({585, 1005})) << "a corner of the unturned square";
    EXPECT_TRUE(grown->ContainsScreenPoint({445, 865}));
    EXPECT_FALSE(grown->ContainsScreenPoint({435, 865}));
}

TEST_F(RectTransformTest, ZeroScaledElementKeepsItsPlaceWhenItChangesParent) {
    RectTransform* panel = Element();
    panel->Place({0.5f, 0.5f}, {200, 0}, {400, 400});
    RectTransform* hidden = Element();
    hidden->anchoredPosition = {100, -100};
    hidden->localScale = glm::vec3(0.0f);
    hidden->GetSceneObject().SetParent(&panel->GetSceneObject());
    EXPECT_NEAR(hidden->anchoredPosition.x, -100.0f, 1e-3f);
    EXPECT_NEAR(hidden->anchoredPosition.y, -100.0f, 1e-3f);
    EXPECT_EQ(hidden->localScale, glm::vec3(0.0f));
}

TEST_F(RectTransformTest, CanvasScalesTheReferenceResolutionToTheWindow) {
    HeadlessBackend backend;
    std::string error;
    BackendSettings settings;
    settings.width = 540;
    settings.height = 960;
    ASSERT_TRUE(backend.Open(settings, error)) << error;
    Application::SetBackend(&backend);
    SceneObject* small = SceneObject::Create("Small", nullptr, true);
    Canvas* smallCanvas = small->AddComponent<Canvas>();
    RectTransform* rect = Element(small);
    EXPECT_FLOAT_EQ(smallCanvas->ScaleFactor(), 0.5f);
    EXPECT_EQ(small->GetRectTransform()->Size(), glm::vec2(1080, 1920));
    ExpectRect(rect->ScreenRect(), {245, 455, 50, 50});
    EXPECT_EQ(smallCanvas->ScreenToWorld({270, 480}), glm::vec2(0, 0));
    Application::SetBackend(nullptr);
}

TEST_F(RectTransformTest, ElementOutsideACanvasHasNoScreenRectangle) {
    RectTransform* loose = SceneObject::Create("Loose", nullptr, true)->GetRectTransform();
    EXPECT_EQ(loose->RootCanvas(), nullptr);
    ExpectRect(loose->ScreenRect(), {0, 0, 0, 0});
    EXPECT_FALSE(loose->ContainsScreenPoint({0, 0}));
}

}  // namespace
}  // namespace engine::test
