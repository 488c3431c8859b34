#include "layout/ObjectsAligner.h"

#include <gtest/gtest.h>

#include "LayoutFixture.h"
#include "engine/core/Lifecycle.h"
#include "packages/localization/Localization.h"

namespace {

TEST(ObjectsAlignerClassify, PicksTheFirstMatchingClass) {
    const struct {
        float aspect;
        AspectRatios expected;
    } cases[] = {
        {0.5f, AspectRatios::ASPECT_9_18},
        {0.5625f, AspectRatios::ASPECT_9_16},
        {2.0f / 3.0f, AspectRatios::ASPECT_2_3},
        {0.75f, AspectRatios::ASPECT_3_4},
        {0.46f, AspectRatios::ASPECT_9_16},
        {0.73f, AspectRatios::ASPECT_3_4},
        {0.66f, AspectRatios::ASPECT_2_3},
        {0.6599f, AspectRatios::ASPECT_9_16},
        // The float nearest 0.49 lies just above it, the one nearest 0.51 just below.
        {0.49f, AspectRatios::ASPECT_9_18},
        {0.51f, AspectRatios::ASPECT_9_18},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ObjectsAligner::Classify(c.aspect), c.expected) << c.aspect;
    }
}

class ObjectsAlignerTest : public LayoutFixture {
protected:
    ObjectsAligner* Place(bool notched) {
        flute = Element("RectFlute");
        logo = Element("Logo");
        topBar = Element("TopBar 2D");
        topBar->anchoredPosition = {12.0f, -100.0f};
        logo->anchoredPosition = {33.0f, -900.0f};
        auto* aligner =
            engine::SceneObject::Create("ObjectsAligner")->AddComponent<ObjectsAligner>();
        aligner->isIphoneX = notched;
        aligner->flute = flute;
        aligner->selvandiroLogo = logo;
        aligner->topBar2D = topBar;
        return aligner;
    }
    engine::RectTransform* flute = nullptr;
    engine::RectTransform* logo = nullptr;
    engine::RectTransform* topBar = nullptr;
};

// The aligner wakes when it is added to the running scene, so the fields must be set first:
// build it in a suspended scope and wake it by hand.
TEST_F(ObjectsAlignerTest, NineEighteenSqueezesTheDrawing) {
    OpenWindow(480, 960);
    ObjectsAligner* aligner = nullptr;
    {
        engine::Lifecycle::Suspension building;
        aligner = Place(false);
    }
    engine::Lifecycle::WakeTree(aligner->GetSceneObject());
    EXPECT_EQ(aligner->aspectRatio, AspectRatios::ASPECT_9_18);
    EXPECT_FLOAT_EQ(flute->localScale.y, 0.6f);
    EXPECT_FLOAT_EQ(flute->localScale.z, 0.0f);
    EXPECT_FLOAT_EQ(logo->anchoredPosition.y, -900.0f);
}

TEST_F(ObjectsAlignerTest, TwoThreeShrinksAndMovesTheLogo) {
    OpenWindow(640, 960);
    ObjectsAligner* aligner = nullptr;
    {
        engine::Lifecycle::Suspension building;
        aligner = Place(false);
    }
    engine::Lifecycle::WakeTree(aligner->GetSceneObject());
    EXPECT_EQ(aligner->aspectRatio, AspectRatios::ASPECT_2_3);
    EXPECT_FLOAT_EQ(logo->localScale.x, 0.5442744f);
    EXPECT_EQ(logo->anchoredPosition, glm::vec2(33.0f, -1335.0f));
    EXPECT_FLOAT_EQ(flute->localScale.y, 1.0f);
}

TEST_F(ObjectsAlignerTest, NotchedScreenMovesTheBarsAndEndsAsNineSixteen) {
    OpenWindow(442, 960);  // about 0.46
    ObjectsAligner* aligner = nullptr;
    {
        engine::Lifecycle::Suspension building;
        aligner = Place(true);
    }
    engine::Lifecycle::WakeTree(aligner->GetSceneObject());
    EXPECT_EQ(aligner->aspectRatio, AspectRatios::ASPECT_9_16);
    EXPECT_EQ(topBar->anchoredPosition, glm::vec2(12.0f, -109.0f));
    EXPECT_FLOAT_EQ(flute->localScale.y, 0.62f);
}

TEST_F(ObjectsAlignerTest, NotchedNineEighteenKeepsTheNineEighteenSqueeze) {
    OpenWindow(480, 960);
    ObjectsAligner* aligner = nullptr;
    {
        engine::Lifecycle::Suspension building;
        aligner = Place(true);
    }
    engine::Lifecycle::WakeTree(aligner->GetSceneObject());
    EXPECT_FLOAT_EQ(flute->localScale.y, 0.6f);
}

TEST_F(ObjectsAlignerTest, ChineseShrinksTwoLabelsAtStart) {
    OpenWindow(540, 960);
    auto* variant = Element("TxtVariant");
    auto* notesType = Element("BtnNotesType");
    for (const char* language : {"Chinese", "Chinese (Taiwan)"}) {
        variant->localScale = notesType->localScale = glm::vec3(1.0f);
        localization::Localization::SetCurrentLanguage(language);
        ObjectsAligner* aligner = nullptr;
        {
            engine::Lifecycle::Suspension building;
            aligner = Place(false);
            aligner->txtVariant = variant;
            aligner->btnNotesType = notesType;
        }
        engine::Lifecycle::WakeTree(aligner->GetSceneObject());
        Frame();
        const bool chinese = std::string(language) == "Chinese";
        EXPECT_FLOAT_EQ(variant->localScale.x, chinese ? 0.6881534f : 1.0f) << language;
        EXPECT_FLOAT_EQ(notesType->localScale.z, chinese ? 0.5436874f : 1.0f) << language;
    }
}

}  // namespace
