#include <gtest/gtest.h>

#include "tests/mainscene/KeyboardFixture.h"

namespace keyboard::test {
namespace {

using engine::LogLevel;
using Strings = std::vector<std::string>;

constexpr const char* NO_POSITION = "There is no position for black key!";

class KeyboardGenerationTest : public KeyboardFixture {};

TEST_F(KeyboardGenerationTest, AnOctaveGivesEightWhiteKeysInARowAndFiveBlackKeysOnThem) {
    keyboard->GenerateKeyboard(OctaveFromC4());
    Frame();

    EXPECT_EQ(Names(keyboard->WhiteKeysList()), (Strings{"Key C4", "Key D4", "Key E4", "Key F4",
                                                         "Key G4", "Key A4", "Key B4", "Key C5"}));
    EXPECT_EQ(Names(keyboard->BlackKeysList()),
              (Strings{"Key C#4", "Key D#4", "Key F#4", "Key G#4", "Key A#4"}));
    // The old keyboard is gone; the row under the keys parent is exactly the white list.
    const auto& row = keyboard->keysParent->Children();
    ASSERT_EQ(row.size(), 8u);
    for (size_t i = 0; i < row.size(); ++i) {
        const KeyProperty* white = keyboard->WhiteKeysList()[i].Get();
        EXPECT_EQ(row[i].get(), &white->GetSceneObject());
        EXPECT_EQ(white->type, KeyType::White);
        EXPECT_EQ(white->GetSceneObject().Tag(), "PianoKey");
        EXPECT_FLOAT_EQ(white->GetTransform().localPosition.z, -7.0f);
        EXPECT_EQ(Tint(*white), KeyProperty::ReleasedColor(KeyType::White));
    }
    for (const auto& black : keyboard->BlackKeysList()) {
        SCOPED_TRACE(black->noteName);
        EXPECT_EQ(black->type, KeyType::Black);
        EXPECT_EQ(black->GetSceneObject().Tag(), "PianoKey");
        const KeyProperty* carrier = black->GetSceneObject().Parent()->GetComponent<KeyProperty>();
        ASSERT_NE(carrier, nullptr);
        EXPECT_EQ(carrier->midiKey, black->midiKey + 1);
        EXPECT_EQ(black->GetSceneObject().GetRectTransform()->anchoredPosition,
                  glm::vec2(13.0f, 100.3f));
        EXPECT_FLOAT_EQ(black->GetTransform().localPosition.z, -1.0f);
        EXPECT_EQ(Tint(*black), KeyProperty::ReleasedColor(KeyType::Black));
    }
    EXPECT_EQ(Key("C#4")->GetSceneObject().Parent()->Name(), "Key D4");
    EXPECT_EQ(Key("A#4")->GetSceneObject().Parent()->Name(), "Key B4");
    EXPECT_EQ(Key("A4")->midiKey, 69);
    EXPECT_EQ(Key("A4")->noteName, "A4");
    EXPECT_EQ(Key("C4")->TxtNoteName()->text, "C");
    EXPECT_EQ(Key("C#4")->TxtNoteName()->text, "C♯ / D♭");
    EXPECT_EQ(log.Count(LogLevel::Error, NO_POSITION), 0);
}

TEST_F(KeyboardGenerationTest, TheColourRuleReducesOnlyNumbersAboveElevenAndNeverNegatives) {
    struct Case {
        int midi;
        bool black;
    };
    for (const Case c :
         {Case{1, true},   Case{3, true},   Case{6, true},   Case{8, true},    Case{10, true},
          Case{13, true},  Case{61, true},  Case{70, true},  Case{118, true},  Case{0, false},
          Case{2, false},  Case{4, false},  Case{5, false},  Case{7, false},   Case{9, false},
          Case{11, false}, Case{12, false}, Case{60, false}, Case{127, false}, Case{-1, false},
          Case{-11, false}}) {
        SCOPED_TRACE(c.midi);
        // A black note gets the white note above it, so that its key finds its place.
        std::vector<Note> notes{MakeNote("C4", std::to_string(c.midi))};
        if (c.black) {
            notes.push_back(MakeNote("D4", std::to_string(c.midi + 1)));
        }
        keyboard->GenerateKeyboard(notes);
        ASSERT_EQ(keyboard->BlackKeysList().size(), c.black ? 1u : 0u);
        ASSERT_EQ(keyboard->WhiteKeysList().size(), 1u);
        EXPECT_EQ(keyboard->WhiteKeysList().front()->noteName, c.black ? "D4" : "C4");
    }
    EXPECT_EQ(log.Count(LogLevel::Error, NO_POSITION), 0);
}

TEST_F(KeyboardGenerationTest, ABlackTopNoteLogsAndIsNotShownWhileABlackBottomNoteIsPlaced) {
    keyboard->GenerateKeyboard(
        {MakeNote("C#4", "61"), MakeNote("D4", "62"), MakeNote("C5", "72"), MakeNote("C#5", "73")});
    Frame();
    EXPECT_EQ(log.Count(LogLevel::Error, NO_POSITION), 1);
    EXPECT_EQ(Names(keyboard->WhiteKeysList()), (Strings{"Key D4", "Key C5"}));
    EXPECT_EQ(Names(keyboard->BlackKeysList()), (Strings{"Key C#4"}));
    EXPECT_EQ(Key("C#4")->GetSceneObject().Parent()->Name(), "Key D4");
    // Nothing of it is left behind: no object to draw or to touch, none piling up on rebuilds.
    bool leftOver = false;
    engine::SceneManager::ForEachObject([&leftOver](engine::SceneObject& object) {
        leftOver = leftOver || object.Name() == "Key C#5";
    });
    EXPECT_FALSE(leftOver);
}

TEST_F(KeyboardGenerationTest, ANoteWhoseMidiNumberIsNoIntegerGetsNoKeyAndTheRestIsBuilt) {
    for (const char* bad : {"", "C4", "6O", "1e3", "99999999999"}) {
        SCOPED_TRACE(bad);
        log.Clear();
        keyboard->GenerateKeyboard(
            {MakeNote("C4", "60"), MakeNote("C#4", bad), MakeNote("D4", "62")});
        EXPECT_EQ(Names(keyboard->WhiteKeysList()), (Strings{"Key C4", "Key D4"}));
        EXPECT_TRUE(keyboard->BlackKeysList().empty());
        EXPECT_EQ(log.Count(LogLevel::Error, "Note 'C#4' has midiNumber '" + std::string(bad) +
                                                 "', not a decimal integer; it gets no piano key"),
                  1);
    }
}

TEST_F(KeyboardGenerationTest, RebuildingReplacesTheKeysAndAnEmptyListLeavesNone) {
    keyboard->GenerateKeyboard(OctaveFromC4());
    keyboard->GenerateKeyboard(OctaveFromC4());
    Frame();
    EXPECT_EQ(keyboard->WhiteKeysList().size(), 8u);
    EXPECT_EQ(keyboard->BlackKeysList().size(), 5u);
    EXPECT_EQ(keyboard->keysParent->ChildCount(), 8);
    EXPECT_TRUE(keyboard->WasGenerated());

    keyboard->GenerateKeyboard({});
    Frame();
    EXPECT_TRUE(keyboard->WhiteKeysList().empty());
    EXPECT_TRUE(keyboard->BlackKeysList().empty());
    EXPECT_EQ(keyboard->keysParent->ChildCount(), 0);
    EXPECT_TRUE(keyboard->WasGenerated());
}

TEST_F(KeyboardGenerationTest, TheSceneBuildsTheCurrentInstrumentsKeyboard) {
    const auto& notes = scene->CurrentFlute()->notes;
    EXPECT_EQ(keyboard->WhiteKeysList().size() + keyboard->BlackKeysList().size(), notes.size());
    EXPECT_EQ(keyboard->WhiteKeysList().front()->noteName, notes.front().name);

    scene->SetFluteByName("BassBaroque", true);
    Frame();
    EXPECT_EQ(keyboard->WhiteKeysList().front()->noteName, "F3");
    EXPECT_EQ(keyboard->keysParent->ChildCount(),
              static_cast<int>(keyboard->WhiteKeysList().size()));
}

TEST_F(KeyboardGenerationTest, ANewNamingConventionRelabelsTheSameKeys) {
    keyboard->GenerateKeyboard(OctaveFromC4());
    const KeyProperty* c4 = Key("C4");
    const KeyProperty* cSharp4 = Key("C#4");

    scene->SetNamingByName("Solfege");
    EXPECT_EQ(Key("C4"), c4);
    EXPECT_EQ(Key("C#4"), cSharp4);
    EXPECT_EQ(c4->TxtNoteName()->text, "Do");
    EXPECT_EQ(cSharp4->TxtNoteName()->text, "Do♯ / Re♭");
    EXPECT_EQ(Key("B4")->TxtNoteName()->text, "Si");
}

}  // namespace
}  // namespace keyboard::test
