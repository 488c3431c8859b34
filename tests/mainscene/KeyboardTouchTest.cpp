#include <gtest/gtest.h>

#include "tests/mainscene/KeyboardFixture.h"

namespace keyboard::test {
namespace {

/// The current instrument's keyboard with the piano shown. The keyboard opens centred on the
/// current note, so its neighbours are on screen.
class KeyboardTouchTest : public KeyboardFixture {
protected:
    void SetUp() override {
        KeyboardFixture::SetUp();
        ShowPiano();
        const std::string& current = scene->CurrentNote()->name;
        ASSERT_NE(Key(current), nullptr) << current;
    }
    /// A key near the current note, by its distance in the instrument's note list.
    KeyProperty* Near(int steps) const {
        const auto& notes = scene->CurrentFlute()->notes;
        for (size_t i = 0; i < notes.size(); ++i) {
            if (&notes[i] == scene->CurrentNote()) {
                KeyProperty* key = Key(notes.at(i + steps).name);
                EXPECT_TRUE(key && OnScreen(PointOn(*key, 0.15f)));
                return key;
            }
        }
        ADD_FAILURE() << "no current note";
        return nullptr;
    }
    /// The first key of that colour above the current note.
    KeyProperty* Nearest(KeyType type) const {
        for (int steps = 1;; ++steps) {
            if (KeyProperty* key = Near(steps); key && key->type == type) {
                return key;
            }
        }
    }
    static glm::vec2 Middle(const KeyProperty& key) {
        // A black key's middle; a white key low down, below the black keys beside it.
        return PointOn(key, key.type == KeyType::Black ? 0.5f : 0.15f);
    }
};

TEST_F(KeyboardTouchTest, APressDarkensTheKeySelectsAndPlaysItsNoteAndTheReleaseUndoesIt) {
    for (KeyType type : {KeyType::White, KeyType::Black}) {
        SCOPED_TRACE(static_cast<int>(type));
        scene->SetNoteByName(scene->CurrentFlute()->notes.at(12).name);
        KeyProperty* key = Nearest(type);
        ASSERT_NE(key->noteName, scene->CurrentNote()->name);
        const glm::vec2 point = Middle(*key);

        PressAt(point);
        EXPECT_TRUE(key->IsPressed());
        EXPECT_EQ(Tint(*key), KeyProperty::PressedColor(type));
        EXPECT_EQ(scene->CurrentNote()->name, key->noteName);
        EXPECT_EQ(scene->CurrentVariantIndex(), 0);
        EXPECT_TRUE(audio->IsPlaying());
        EXPECT_TRUE(PlayButtonShowsStop());
        // The key under a black key is not touched.
        for (const auto& white : keyboard->WhiteKeysList()) {
            EXPECT_EQ(white->IsPressed(), white == key) << white->noteName;
        }

        ReleaseAt(point);
        EXPECT_FALSE(key->IsPressed());
        EXPECT_EQ(Tint(*key), KeyProperty::ReleasedColor(type));
        EXPECT_FALSE(audio->IsPlaying());
        EXPECT_FALSE(PlayButtonShowsStop());
        EXPECT_FALSE(scene->tempCoroutine.Running()) << "the pending reset was cancelled";
    }
}

TEST_F(KeyboardTouchTest, SlidingOntoAnotherKeyChangesNothingAndLiftingAnywhereReleases) {
    KeyProperty* first = Near(0);
    KeyProperty* second = Near(2);
    PressAt(Middle(*first));
    InputFrame([&] { engine::Input::SetMousePosition(Middle(*second)); });
    EXPECT_FALSE(second->IsPressed());
    EXPECT_EQ(scene->CurrentNote()->name, first->noteName);

    ReleaseAt({540.0f, 40.0f});
    EXPECT_FALSE(first->IsPressed());
    EXPECT_FALSE(audio->IsPlaying());
}

TEST_F(KeyboardTouchTest, ASecondFingerOnThePianoHasNoEffect) {
    KeyProperty* first = Near(0);
    KeyProperty* second = Near(2);
    InputFrame([&] { engine::Input::SetTouches({Middle(*first)}); });
    ASSERT_TRUE(first->IsPressed());
    InputFrame([&] { engine::Input::SetTouches({Middle(*first), Middle(*second)}); });
    EXPECT_FALSE(second->IsPressed());
    EXPECT_EQ(scene->CurrentNote()->name, first->noteName);

    InputFrame([] { engine::Input::ClearTouches(); });
    EXPECT_FALSE(first->IsPressed());
}

TEST_F(KeyboardTouchTest, LiftingWithNoKeyPressedLeavesAPlayedNoteSounding) {
    scene->PlayCurrentNote();
    PressAt({540.0f, 40.0f});
    ReleaseAt({540.0f, 40.0f});
    EXPECT_TRUE(audio->IsPlaying());
    EXPECT_TRUE(PlayButtonShowsStop());
}

TEST_F(KeyboardTouchTest, AKeyPlaysOverAPlayedNoteAndItsReleaseStopsBoth) {
    scene->PlayCurrentNote();
    KeyProperty* key = Near(1);
    PressAt(Middle(*key));
    int sounding = 0;
    for (const auto& source : audio->sfxSources) {
        sounding += source->IsPlaying() ? 1 : 0;
    }
    EXPECT_EQ(sounding, 2);
    ReleaseAt(Middle(*key));
    EXPECT_FALSE(audio->IsPlaying());
    EXPECT_FALSE(PlayButtonShowsStop());
}

TEST_F(KeyboardTouchTest, HeldPastItsClipTheKeyOnlyRegainsItsTintOnRelease) {
    KeyProperty* key = Near(1);
    PressAt(Middle(*key));
    Frames(static_cast<int>(CLIP_SECONDS * 60) + 5);
    EXPECT_FALSE(audio->IsPlaying());
    EXPECT_FALSE(PlayButtonShowsStop()) << "the play button reset by itself";
    ASSERT_TRUE(key->IsPressed());

    ReleaseAt(Middle(*key));
    EXPECT_FALSE(key->IsPressed());
    EXPECT_EQ(Tint(*key), KeyProperty::ReleasedColor(key->type));
    EXPECT_FALSE(PlayButtonShowsStop());
}

TEST_F(KeyboardTouchTest, AHiddenPianosKeysCannotBeTouched) {
    KeyProperty* key = Near(1);
    const glm::vec2 point = Middle(*key);
    const std::string current = scene->CurrentNote()->name;
    view->ShowHidePiano();
    Frame();
    PressAt(point);
    ReleaseAt(point);
    EXPECT_FALSE(key->IsPressed());
    EXPECT_EQ(scene->CurrentNote()->name, current);
    EXPECT_FALSE(audio->IsPlaying());
}

TEST_F(KeyboardTouchTest, TheKeyboardSlidesToKeepTheCurrentNoteInView) {
    const auto& notes = scene->CurrentFlute()->notes;
    const KeyProperty* last = Key(notes.back().name);
    EXPECT_FALSE(OnScreen(Middle(*last))) << "the keyboard is wider than the screen";
    while (scene->CurrentNote() != &notes.back()) {
        scene->NextNote(false);
    }
    Frames(90);
    EXPECT_TRUE(OnScreen(Middle(*last)));

    // A held key never slides away under the finger.
    KeyProperty* held = Key(notes.at(notes.size() - 3).name);
    PressAt(Middle(*held));
    const glm::vec2 before = Middle(*held);
    scene->SetNoteByName(notes.front().name);
    Frames(30);
    EXPECT_EQ(Middle(*held), before);
    ReleaseAt(before);
    Frames(90);
    EXPECT_TRUE(OnScreen(Middle(*Key(notes.front().name))));
}

}  // namespace
}  // namespace keyboard::test
