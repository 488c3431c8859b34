#include "mainscene/LongPressButton.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "tests/engine/EngineFixture.h"

namespace {

/// A long-press button on its own object, with counting subscribers on both events. The
/// pointer events are delivered by hand, as the event system delivers them to the element.
class LongPressButtonTest : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        button = engine::SceneObject::Create("BtnUp")->AddComponent<LongPressButton>();
        repeatListener = button->OnButtonEvent.AddListener([this] { ++repeats; });
        button->OnButtonClickEvent.AddListener([this] { ++clicks; });
        Frame();  // the button's first frame, before any press
    }

    void Down() { button->OnPointerDown(pointer); }
    void Up() { button->OnPointerUp(pointer); }
    /// The click that follows a release over the element.
    void Click() { button->OnPointerClick(pointer); }
    /// Holds for `frames` frames of the fixture's step, then releases, on or off the element.
    void Hold(int frames, bool releasedOnElement) {
        Down();
        Frames(frames);
        Up();
        if (releasedOnElement) {
            Click();
        }
    }

    LongPressButton* button = nullptr;
    engine::PointerEventData pointer;
    int repeatListener = 0;
    int repeats = 0;
    int clicks = 0;
};

TEST_F(LongPressButtonTest, HoldsGiveOneRepeatPerIntervalAndAClickOnlyWhenReleasedOnTheButton) {
    struct Case {
        const char* what;
        int frames;  // at 60 frames a second
        bool releasedOnElement;
        int repeats;
        int clicks;
    };
    const Case cases[] = {
        {"a tap shorter than the interval", 10, true, 0, 1},
        {"about one second", 60, true, 3, 1},
        {"about one second, released off the button", 60, false, 3, 0},
        {"two intervals and a bit", 40, true, 2, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        repeats = 0;
        clicks = 0;
        Hold(test.frames, test.releasedOnElement);
        Frames(30);  // nothing more after the release
        EXPECT_EQ(repeats, test.repeats);
        EXPECT_EQ(clicks, test.clicks);
    }
}

TEST_F(LongPressButtonTest, ExactlyTheIntervalDoesNotRepeatYetTheNextFrameDoes) {
    Down();
    Frame(0.3);
    EXPECT_EQ(repeats, 0) << "the interval must be exceeded, not only reached";
    Frame();
    EXPECT_EQ(repeats, 1);
    // The excess is dropped: the next repeat needs a full interval again.
    Frame(0.3);
    EXPECT_EQ(repeats, 1);
    Frame(0.001);
    EXPECT_EQ(repeats, 2);
}

TEST_F(LongPressButtonTest, AtMostOneRepeatPerFrameHoweverLongTheFrame) {
    Down();
    Frame(1.0);
    EXPECT_EQ(repeats, 1);
}

TEST_F(LongPressButtonTest, TheTimerRestartsEveryIntervalAlsoWithoutARepeatSubscriber) {
    button->OnButtonEvent.RemoveListener(repeatListener);
    Down();
    Frame(0.2);
    Frame(0.2);  // 0.4 s: the interval passed with nobody to tell
    button->OnButtonEvent.AddListener([this] { ++repeats; });
    Frame(0.2);
    EXPECT_EQ(repeats, 0) << "0.2 s since the restart, not 0.6 s since the press";
    Frame(0.2);
    EXPECT_EQ(repeats, 1);
}

TEST_F(LongPressButtonTest, EveryReleaseClearsTheTimerSoTheNextPressStartsAfresh) {
    Down();
    Frame(0.25);
    Up();
    Frame(0.25);  // released: the timer does not run
    Down();
    Frame(0.25);
    EXPECT_EQ(repeats, 0);
    Frame(0.1);
    EXPECT_EQ(repeats, 1);
}

}  // namespace
