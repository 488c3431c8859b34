#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "tests/mainscene/KeyboardFixture.h"

namespace keyboard::test {
namespace {

struct Sizes {
    float white;
    float black;
    float offset;
};

class KeyboardResizeTest : public KeyboardFixture {
protected:
    void Click(const std::string& clicks) {
        for (char c : clicks) {
            (c == '+' ? keyboard->btnPlus : keyboard->btnMinus)->onClick.Invoke();
        }
    }
    /// Every key has the expected width and offset, and its collider the key's width.
    void ExpectKeys(const Sizes& expected) const {
        ASSERT_FALSE(keyboard->WhiteKeysList().empty());
        ASSERT_FALSE(keyboard->BlackKeysList().empty());
        for (const auto& white : keyboard->WhiteKeysList()) {
            SCOPED_TRACE(white->noteName);
            EXPECT_FLOAT_EQ(white->Width(), expected.white);
            EXPECT_FLOAT_EQ(white->GetComponent<engine::BoxCollider2D>()->size.x, expected.white);
        }
        for (const auto& black : keyboard->BlackKeysList()) {
            SCOPED_TRACE(black->noteName);
            EXPECT_FLOAT_EQ(black->Width(), expected.black);
            EXPECT_FLOAT_EQ(black->PositionX(), expected.offset);
            EXPECT_FLOAT_EQ(black->GetComponent<engine::BoxCollider2D>()->size.x, expected.black);
            EXPECT_FLOAT_EQ(black->GetSceneObject().GetRectTransform()->anchoredPosition.y, 100.3f);
        }
    }
};

TEST_F(KeyboardResizeTest, KeysStartAtTheNormalSizes) {
    ExpectKeys({172.65f, 120.0f, 13.0f});
    EXPECT_FALSE(keyboard->WasResized());
}

struct ResizeCase {
    const char* clicks;
    Sizes sizes;
};

class KeyboardResizeStepsTest : public KeyboardResizeTest,
                                public testing::WithParamInterface<ResizeCase> {};

TEST_P(KeyboardResizeStepsTest, EachClickStepsEveryKeyUpToItsLimit) {
    Click(GetParam().clicks);
    ExpectKeys(GetParam().sizes);
    EXPECT_TRUE(keyboard->WasResized());
    EXPECT_FLOAT_EQ(keyboard->ResizedWhiteKeyWidth(), GetParam().sizes.white);
    EXPECT_FLOAT_EQ(keyboard->ResizedBlackKeyWidth(), GetParam().sizes.black);
    EXPECT_FLOAT_EQ(keyboard->ResizedBlackKeyPositionX(), GetParam().sizes.offset);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, KeyboardResizeStepsTest,
    testing::Values(ResizeCase{"+", {192.65f, 133.901f, 14.428572f}},
                    ResizeCase{"++++++", {280.0f, 194.614f, 21.57143f}},
                    ResizeCase{"+++++++", {280.0f, 194.614f, 23.0f}},
                    ResizeCase{"++++++++++", {280.0f, 194.614f, 23.0f}},
                    // After a limit was hit the widths no longer return to the normal ones.
                    ResizeCase{"+++++++------", {160.0f, 111.208f, 14.42857f}},
                    ResizeCase{"-", {152.65f, 106.099f, 13.0f}},
                    ResizeCase{"--", {138.34f, 92.198f, 13.0f}},
                    ResizeCase{"---", {138.34f, 89.23621f, 13.0f}},
                    ResizeCase{"-----", {138.34f, 89.23621f, 13.0f}},
                    ResizeCase{"+-", {172.65f, 120.0f, 13.0f}}));

TEST_F(KeyboardResizeTest, AnotherInstrumentsKeyboardTakesTheChosenSizes) {
    Click("++");
    scene->SetFluteByName("AltoBaroque", true);
    Frame();
    EXPECT_EQ(keyboard->WhiteKeysList().front()->noteName, "F4");
    ExpectKeys({212.65f, 147.802f, 15.857143f});
}

TEST_F(KeyboardResizeTest, SizesNeverSetKeepTheTemplateSizeOnRebuiltKeys) {
    keyboard->GenerateKeyboard({MakeNote("C4", "60"), MakeNote("D4", "62")});
    Click("+");
    EXPECT_FLOAT_EQ(keyboard->ResizedBlackKeyWidth(), 0.0f);
    keyboard->GenerateKeyboard(OctaveFromC4());
    ExpectKeys({192.65f, 120.0f, 13.0f});
}

TEST_F(KeyboardResizeTest, StoredSizesChangeOnlyWhereTheValueIsNotZero) {
    keyboard->SetResizedValues(150.0f, 0.0f, 0.0f);
    keyboard->SetResizedValues(0.0f, 100.0f, 20.0f);
    keyboard->SetResizedValues(0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(keyboard->ResizedWhiteKeyWidth(), 150.0f);
    EXPECT_FLOAT_EQ(keyboard->ResizedBlackKeyWidth(), 100.0f);
    EXPECT_FLOAT_EQ(keyboard->ResizedBlackKeyPositionX(), 20.0f);
    EXPECT_FALSE(keyboard->WasResized()) << "only a click marks the keyboard resized";
}

}  // namespace
}  // namespace keyboard::test
