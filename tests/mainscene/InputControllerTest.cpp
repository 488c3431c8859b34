#include "mainscene/InputController.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "packages/localization/Localization.h"
#include "tests/mainscene/KeyboardFixture.h"

namespace {

using engine::LogLevel;
using localization::Localization;
using localization::PhraseTable;

/// The button handlers of the real main scene, driven by raising the buttons' own events.
class InputControllerTest : public keyboard::test::KeyboardFixture {
protected:
    void SetUp() override {
        KeyboardFixture::SetUp();
        input = scene->GetComponent<InputController>();
        ASSERT_NE(input, nullptr);
        ASSERT_EQ(input->btnFingering.size(), 2u);
        ASSERT_EQ(input->btnNaming.size(), 2u);
    }
    void TearDown() override {
        Localization::SetTable(PhraseTable{});
        KeyboardFixture::TearDown();
    }

    static void Click(const engine::Ref<engine::Button>& button) { button->onClick.Invoke(); }
    size_t NoteIndex() const {
        const auto& notes = scene->CurrentFlute()->notes;
        return static_cast<size_t>(scene->CurrentNote() - notes.data());
    }

    InputController* input = nullptr;
};

// ---- the two pages ---------------------------------------------------------------------------

/// What the two pages show and what their flags say.
struct Pages {
    bool fingeringShown;
    bool fingeringFlag;
    bool namingShown;
    bool namingFlag;
    bool operator==(const Pages&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Pages& pages) {
    return out << "instrument page " << (pages.fingeringShown ? "shown" : "hidden") << " flag "
               << pages.fingeringFlag << ", naming page "
               << (pages.namingShown ? "shown" : "hidden") << " flag " << pages.namingFlag;
}

TEST_F(InputControllerTest, PageButtonsToggleByTheirFlagWhileTheLabelButtonsToggleByWhatIsShown) {
    const std::map<std::string, engine::Ref<engine::Button>> buttons{
        {"instrument", input->btnFingering[0]},
        {"instrument 3D", input->btnFingering[1]},
        {"naming", input->btnNaming[0]},
        {"instrument label", input->btnNotesType},
        {"note label", input->btnCurrentNote},
        {"close instrument", input->btnHideFingeringPage},
        {"close naming", input->btnHideNamingPage}};
    struct Step {
        const char* button;
        Pages after;
    };
    const std::vector<std::vector<Step>> sequences = {
        // One page's button closes the other page.
        {{"instrument", {true, true, false, false}},
         {"naming", {false, false, true, true}},
         {"naming", {false, false, false, false}}},
        {{"naming", {false, false, true, true}}, {"instrument 3D", {true, true, false, false}}},
        // Opened by its label the page has no flag: the button then sets it without a visible
        // change, and the next press hides the page.
        {{"instrument label", {true, false, false, false}},
         {"instrument", {true, true, false, false}},
         {"instrument", {false, false, false, false}}},
        {{"note label", {false, false, true, false}},
         {"naming", {false, false, true, true}},
         {"naming", {false, false, false, false}}},
        // Hidden by its label the page keeps its flag: the next press only clears it.
        {{"instrument", {true, true, false, false}},
         {"instrument label", {false, true, false, false}},
         {"instrument", {false, false, false, false}}},
        {{"naming", {false, false, true, true}},
         {"note label", {false, false, false, true}},
         {"naming", {false, false, false, false}}},
        // The label buttons leave the other page alone, and so does a button whose page has
        // no flag to clear.
        {{"instrument label", {true, false, false, false}},
         {"note label", {true, false, true, false}},
         {"naming", {true, false, true, true}}},
        // The closing controls close their page, however it was opened.
        {{"instrument", {true, true, false, false}},
         {"close instrument", {false, false, false, false}}},
        {{"naming", {false, false, true, true}}, {"close naming", {false, false, false, false}}},
        {{"instrument label", {true, false, false, false}},
         {"close instrument", {false, false, false, false}}},
        {{"note label", {false, false, true, false}},
         {"instrument label", {true, false, true, false}},
         {"close naming", {true, false, false, false}}},
    };
    for (size_t s = 0; s < sequences.size(); ++s) {
        view->SetFingeringPageActiveState(false);
        view->SetNamingPageActiveState(false);
        view->SetIsFingeringPageActive(false);
        view->SetIsNamingPageActive(false);
        std::string trace = "sequence " + std::to_string(s) + ":";
        for (const Step& step : sequences[s]) {
            trace += std::string(" ") + step.button;
            SCOPED_TRACE(trace);
            Click(buttons.at(step.button));
            const Pages pages{view->fingeringPage->ActiveSelf(), view->IsFingeringPageActive(),
                              view->namingPage->ActiveSelf(), view->IsNamingPageActive()};
            EXPECT_EQ(pages, step.after);
        }
    }
}

// ---- the other buttons -----------------------------------------------------------------------

TEST_F(InputControllerTest, EachButtonReachesItsHandler) {
    Click(input->btnNextVariant);
    EXPECT_EQ(scene->CurrentVariantIndex(), 1);
    Click(input->btnPrevVariant);
    EXPECT_EQ(scene->CurrentVariantIndex(), 0);

    Click(input->btnFlute);
    EXPECT_EQ(view->DisplayMode(), InstrumentDisplayKind::Rotated);
    Click(input->btnImgPhoto);
    EXPECT_EQ(view->DisplayMode(), InstrumentDisplayKind::Normal);

    Click(input->btnPiano[0]);
    EXPECT_TRUE(view->IsPianoShown());
    Click(input->btnPiano[1]);
    EXPECT_FALSE(view->IsPianoShown());

    Click(input->btnPlayStaff);
    EXPECT_TRUE(audio->IsPlaying());
    EXPECT_TRUE(PlayButtonShowsStop());
}

TEST_F(InputControllerTest, UpAndDownStepAndPlayOnAClickButStepSilentlyOnARepeat) {
    const size_t start = NoteIndex();
    input->btnUp->OnButtonEvent.Invoke();
    EXPECT_EQ(NoteIndex(), start + 1);
    EXPECT_FALSE(audio->IsPlaying());
    input->btnDown->OnButtonEvent.Invoke();
    input->btnDown->OnButtonEvent.Invoke();
    EXPECT_EQ(NoteIndex(), start - 1);
    EXPECT_FALSE(audio->IsPlaying());
    EXPECT_FALSE(PlayButtonShowsStop());

    input->btnUp->OnButtonClickEvent.Invoke();
    EXPECT_EQ(NoteIndex(), start);
    EXPECT_TRUE(audio->IsPlaying());
    EXPECT_TRUE(PlayButtonShowsStop());
    audio->Stop();
    input->btnDown->OnButtonClickEvent.Invoke();
    EXPECT_EQ(NoteIndex(), start - 1);
    EXPECT_TRUE(audio->IsPlaying());
}

TEST_F(InputControllerTest, ADisabledControllerTakesNoStepsAndReEnabledTakesOnePerEvent) {
    const size_t start = NoteIndex();
    input->SetEnabled(false);
    input->btnUp->OnButtonClickEvent.Invoke();
    input->btnUp->OnButtonEvent.Invoke();
    input->btnDown->OnButtonEvent.Invoke();
    EXPECT_EQ(NoteIndex(), start);

    input->SetEnabled(true);
    input->btnUp->OnButtonEvent.Invoke();
    EXPECT_EQ(NoteIndex(), start + 1) << "subscribed once, not once per enable";
    input->btnDown->OnButtonClickEvent.Invoke();
    EXPECT_EQ(NoteIndex(), start);
}

TEST_F(InputControllerTest, OtherListenersOfTheButtonsSurviveTheControllersDisabling) {
    int repeats = 0;
    input->btnUp->OnButtonEvent.AddListener([&repeats] { ++repeats; });
    for (int cycle = 0; cycle < 3; ++cycle) {
        input->SetEnabled(false);
        input->SetEnabled(true);
    }
    input->SetEnabled(false);
    input->btnUp->OnButtonEvent.Invoke();
    EXPECT_EQ(repeats, 1);
}

TEST_F(InputControllerTest, DisableTopBarTrianglesHidesOnlyTheFirstChildOfEveryPageButton) {
    std::vector<engine::SceneObject*> triangles;
    for (const auto* buttons : {&input->btnNaming, &input->btnFingering}) {
        for (const auto& button : *buttons) {
            triangles.push_back(button->GetSceneObject().Child(0));
            triangles.back()->SetActive(true);
            ASSERT_NE(button->GetSceneObject().Child(1), nullptr);
        }
    }
    input->DisableTopBarTriangles();
    for (const auto* triangle : triangles) {
        EXPECT_FALSE(triangle->ActiveSelf()) << triangle->Name();
        EXPECT_TRUE(triangle->Parent()->Child(1)->ActiveSelf()) << "the label stays";
    }
    triangles[0]->SetActive(true);
    scene->SetNamingByName(scene->NamingProperties()[1].name);
    EXPECT_FALSE(triangles[0]->ActiveSelf()) << "every naming switch hides them";
}

// ---- play and stop ---------------------------------------------------------------------------

TEST_F(InputControllerTest, PlayWhileSoundingStopsAtOnceAndCancelsThePendingReset) {
    Click(input->btnPlay);
    ASSERT_TRUE(audio->IsPlaying());
    ASSERT_TRUE(scene->tempCoroutine.Running());
    Frames(10);
    Click(input->btnPlay);
    EXPECT_FALSE(audio->IsPlaying());
    EXPECT_FALSE(PlayButtonShowsStop());
    EXPECT_FALSE(scene->tempCoroutine.Running());
}

TEST_F(InputControllerTest, PlayAfterTheNoteEndedPlaysItAgain) {
    Click(input->btnPlay);
    Frames(static_cast<int>(CLIP_SECONDS * 60) + 5);
    ASSERT_FALSE(audio->IsPlaying());
    ASSERT_FALSE(PlayButtonShowsStop());
    Click(input->btnPlay);
    EXPECT_TRUE(audio->IsPlaying());
    EXPECT_TRUE(PlayButtonShowsStop());
}

TEST_F(InputControllerTest, PlayWhileAPianoKeySoundsStopsThatSound) {
    ShowPiano();
    KeyProperty* key = Key("C6");
    ASSERT_NE(key, nullptr);
    key->Down();
    ASSERT_TRUE(audio->IsPlaying());
    Click(input->btnPlay);
    EXPECT_FALSE(audio->IsPlaying());
    EXPECT_FALSE(PlayButtonShowsStop());
    EXPECT_EQ(scene->CurrentNote()->name, "C6");
}

// ---- links and keys --------------------------------------------------------------------------

TEST_F(InputControllerTest, LinkButtonsOpenOnlySafeLinksOfThePhraseTable) {
    Localization::SetTable(PhraseTable::Parse(R"json({
      "languages": ["English"],
      "phrases": {
        "YoutubeLink": {"English": "javascript:alert(1)"},
        "HelpLink": {"English": "file:///etc/passwd"},
        "HelpLink3d": {"English": "https://example.org/help3d"}
      }
    })json",
                                              "test phrases"));
    Localization::SetCurrentLanguage("English");

    Click(input->btnYouTube[0]);
    Click(input->btnHelp);
    EXPECT_EQ(engine::Application::LastOpenedURL(), "") << "refused links are never handed on";
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "refusing to open 'YoutubeLink'"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "refusing to open 'HelpLink'"), 1);

    Click(input->btnHelp3d);
    EXPECT_EQ(engine::Application::LastOpenedURL(), "https://example.org/help3d");

    Localization::SetCurrentLanguage("German");  // no texts in that language
    EXPECT_FALSE(InputController::OpenSafeLink("HelpLink3d"));
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "no link for 'HelpLink3d'"), 1);
}

TEST_F(InputControllerTest, EscapeQuitsOnReleaseAndTheSKeyAsksForTheScreenshot) {
    InputFrame([] { engine::Input::SetKey("Escape", true); });
    EXPECT_FALSE(engine::Application::QuitRequested()) << "not on the press";
    InputFrame([] { engine::Input::SetKey("Escape", false); });
    EXPECT_TRUE(engine::Application::QuitRequested());

    InputFrame([] { engine::Input::SetKey("S", true); });
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "'test.png'"), 1);
    Frame();  // held: no second capture
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "'test.png'"), 1);
}

}  // namespace
