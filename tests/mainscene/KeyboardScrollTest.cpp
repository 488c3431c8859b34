#include "mainscene/KeyboardScroll.h"

#include <gtest/gtest.h>

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr float SLACK = 800.0f;

/// A scroll over a row 1600 units wider than its window, driven frame by frame.
class KeyboardScrollTest : public ::testing::Test {
protected:
    void SetUp() override { scroll.SetSlack(SLACK); }

    void Press(float along) { scroll.Press(along, time); }
    /// One frame with the pointer held at `along`.
    void MoveTo(float along) {
        time += FRAME;
        scroll.Move(along, time);
        scroll.Step(static_cast<float>(FRAME));
    }
    /// A steady drag from `from` to `to` over `frames` frames.
    void Drag(float from, float to, int frames) {
        Press(from);
        for (int i = 1; i <= frames; ++i) {
            MoveTo(from + (to - from) * static_cast<float>(i) / static_cast<float>(frames));
        }
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            time += FRAME;
            scroll.Step(static_cast<float>(FRAME));
        }
    }

    KeyboardScroll scroll;
    double time = 0.0;
};

TEST_F(KeyboardScrollTest, APressThatStaysWithinTheThresholdMovesNothing) {
    Press(100.0f);
    MoveTo(100.0f + KeyboardScroll::DRAG_THRESHOLD * 0.9f);
    MoveTo(100.0f - KeyboardScroll::DRAG_THRESHOLD * 0.9f);
    EXPECT_FALSE(scroll.Dragging());
    EXPECT_EQ(scroll.Offset(), 0.0f);
    scroll.Release();
    Frames(30);
    EXPECT_EQ(scroll.Offset(), 0.0f);
}

TEST_F(KeyboardScrollTest, PastTheThresholdTheRowFollowsTheFingerAndStopsAtEitherEnd) {
    Press(0.0f);
    MoveTo(KeyboardScroll::DRAG_THRESHOLD);
    ASSERT_TRUE(scroll.Dragging());
    EXPECT_EQ(scroll.Offset(), 0.0f) << "no jump by the threshold";
    MoveTo(KeyboardScroll::DRAG_THRESHOLD + 300.0f);
    EXPECT_FLOAT_EQ(scroll.Offset(), 300.0f);
    MoveTo(KeyboardScroll::DRAG_THRESHOLD - 150.0f);
    EXPECT_FLOAT_EQ(scroll.Offset(), -150.0f) << "back with the finger";
    MoveTo(5000.0f);
    EXPECT_EQ(scroll.Offset(), SLACK);
    MoveTo(-5000.0f);
    EXPECT_EQ(scroll.Offset(), -SLACK);
}

TEST_F(KeyboardScrollTest, AQuickReleaseFlingsOnAndSlowsDownButARestedOneDoesNot) {
    Drag(0.0f, 200.0f, 6);  // 2000 units a second
    const float released = scroll.Offset();
    scroll.Release();
    EXPECT_TRUE(scroll.Moving());
    Frames(1);
    const float firstStep = scroll.Offset() - released;
    EXPECT_GT(firstStep, 20.0f);
    Frames(120);
    EXPECT_FALSE(scroll.Moving());
    EXPECT_GT(scroll.Offset(), released + firstStep);
    EXPECT_LT(scroll.Offset(), SLACK) << "it slowed down before the end";

    scroll.SetSlack(SLACK);
    Drag(0.0f, -200.0f, 6);
    for (int i = 0; i < 10; ++i) {
        MoveTo(-200.0f);  // the finger rests before it lifts
    }
    const float rested = scroll.Offset();
    scroll.Release();
    Frames(30);
    EXPECT_EQ(scroll.Offset(), rested);
}

TEST_F(KeyboardScrollTest, AFlingStopsAtTheEndAndAPressStopsAFling) {
    Drag(0.0f, 600.0f, 6);
    scroll.Release();
    Frames(120);
    EXPECT_EQ(scroll.Offset(), SLACK);
    EXPECT_FALSE(scroll.Moving());

    Drag(0.0f, -300.0f, 6);
    scroll.Release();
    Frames(2);
    const float caught = scroll.Offset();
    Press(0.0f);
    Frames(30);
    EXPECT_EQ(scroll.Offset(), caught);
}

TEST_F(KeyboardScrollTest, ARevealMovesAsLittleAsNeededGlidingOrAtOnceAndKeepsToTheEnds) {
    struct Case {
        const char* what;
        float low;
        float high;
        bool snap;
        float expected;
    };
    const Case cases[] = {
        {"already in range", -100.0f, 100.0f, false, 0.0f},
        {"to the near edge of the range", 250.0f, 400.0f, false, 250.0f},
        {"the other way", -400.0f, -250.0f, true, -250.0f},
        {"beyond the end", 900.0f, 1000.0f, true, SLACK},
        {"a range narrower than nothing keeps to its middle", 300.0f, 100.0f, true, 200.0f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        scroll = KeyboardScroll();
        scroll.SetSlack(SLACK);
        scroll.Reveal(test.low, test.high, test.snap);
        if (!test.snap) {
            Frames(90);
        }
        EXPECT_NEAR(scroll.Offset(), test.expected, 0.01f);
        EXPECT_FALSE(scroll.Moving());
    }

    scroll.Reveal(-600.0f, -500.0f, false);
    Frames(1);
    EXPECT_GT(scroll.Offset(), -500.0f) << "a glide, not a jump";
    Press(0.0f);
    const float held = scroll.Offset();
    Frames(30);
    EXPECT_EQ(scroll.Offset(), held) << "a press takes the row from a glide";
}

TEST_F(KeyboardScrollTest, ANarrowerSlackPullsTheOffsetIn) {
    scroll.Reveal(700.0f, 700.0f, true);
    scroll.SetSlack(300.0f);
    EXPECT_EQ(scroll.Offset(), 300.0f);
    scroll.SetSlack(-50.0f);
    EXPECT_EQ(scroll.Offset(), 0.0f) << "a row narrower than its window stays centred";
}

}  // namespace
