// The practice page driven from outside: the headless program answers drills from a script, and
// the dumps and the schedule file beside the preferences show what was asked and learnt.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramFolderTest.h"
#include "ProgramRun.h"
#include "SceneDumpFile.h"
#include "ShippedContent.h"

namespace e2e::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const json& Soprano() {
    return ShippedContent::Get().Flute(0);
}

/// The beginner range of the first instrument: notes whose first fingering needs only the
/// thumb and the three upper holes, at most eight, low to high.
std::vector<json> BeginnerNotes() {
    std::vector<json> notes;
    for (const json& note : Soprano()["notes"]) {
        std::istringstream holes(note["noteVariants"][0]["holesIndexes"].get<std::string>());
        // The left hand alone, every hole fully closed: no pinched thumb.
        bool leftHand = true;
        for (std::string token; holes >> token;) {
            leftHand = leftHand && std::stoi(token) < 4 && token.find('h') == std::string::npos;
        }
        if (leftHand && notes.size() < 8) {
            notes.push_back(note);
        }
    }
    return notes;
}

std::string Key(const json& note) {
    return Soprano()["name"].get<std::string>() + "/" + note["name"].get<std::string>();
}

/// The shipped recording of a note, to be heard as the learner playing it.
fs::path ClipOf(const json& note) {
    return fs::path(FINGERHOLE_RESOURCES) / "Sounds" /
           (note["audioClipName"].get<std::string>() + ".ogg");
}

/// Script lines that enter a hole string on the page's chart, each hole by `command` followed
/// by its number: once closes a hole, twice half-closes it.
std::string EnterWith(const std::string& command, const std::string& holesIndexes) {
    std::string lines;
    std::istringstream holes(holesIndexes);
    for (std::string token; holes >> token;) {
        const bool half = token.back() == 'h';
        const std::string hole = command + token.substr(0, token.size() - half) + "\nwait 0.05\n";
        lines += half ? hole + hole : hole;
    }
    return lines;
}

/// Taps on the chart's holes.
std::string Enter(const std::string& holesIndexes) {
    return EnterWith("tap PracticePage/Hole", holesIndexes);
}

/// The digit keys, which tap the holes.
std::string EnterByKeys(const std::string& holesIndexes) {
    return EnterWith("key ", holesIndexes);
}

/// A dump with the practice page.
class Dump : public SceneDumpFile {
public:
    using SceneDumpFile::SceneDumpFile;

    const json& Practice() const { return Component("PracticePage", "PracticeController"); }
    const json& Session() const { return Practice()["session"]; }
};

class PracticeTest : public ProgramFolderTest {
protected:
    /// Runs the script after opening the page, hearing `listenFile` when it is given.
    ProgramRun::Outcome Run(const std::string& script, const fs::path& listenFile = {}) {
        std::vector<std::string> options;
        if (!listenFile.empty()) {
            options = {"--listen-file", listenFile.string()};
        }
        return RunFromMainScreen("tap BtnPractice\nwait 0.2\n" + script, options);
    }
    /// Runs the script once the main screen is up, with further program options.
    ProgramRun::Outcome RunFromMainScreen(const std::string& script,
                                          const std::vector<std::string>& options = {}) {
        const fs::path file = folder / "script.txt";
        std::ofstream(file) << "wait 3\n" << script << "quit\n";
        std::vector<std::string> arguments = {"--headless",
                                              "--resources",
                                              FINGERHOLE_RESOURCES,
                                              "--prefs",
                                              (folder / "prefs.json").string(),
                                              "--language",
                                              "English",
                                              "--script",
                                              file.string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return ProgramRun::Run(arguments, folder);
    }
    Dump Read(const std::string& file) const { return Dump(folder / file); }
    json Schedule() const { return SceneDumpFile::ReadJson(folder / "practice.json"); }
};

TEST_F(PracticeTest, FingerItJudgesTheHolesMovesTheScheduleAndTheFileSurvivesARestart) {
    const std::vector<json> notes = BeginnerNotes();
    ASSERT_GE(notes.size(), 3u);
    // Every note is new, so they come in order: the first is fingered right, the second left
    // open (wrong unless it closes nothing).
    const auto outcome = Run("dump chooser.json\ntap BtnFingerIt\nwait 0.2\ndump q1.json\n" +
                             Enter(notes[0]["noteVariants"][0]["holesIndexes"]) +
                             "tap BtnPracticeCheck\nwait 0.2\ndump a1.json\n"
                             "tap BtnPracticeNext\nwait 0.2\ntap BtnPracticeCheck\nwait 0.2\n"
                             "dump a2.json\nscreenshot wrong.png\n");
    ASSERT_EQ(outcome.status, 0) << outcome.errors;

    const Dump chooser = Read("chooser.json");
    EXPECT_TRUE(chooser.Active("PracticeChooser"));
    EXPECT_EQ(chooser.Text("TxtPracticeDue"), std::to_string(notes.size()) + " of " +
                                                  std::to_string(notes.size()) + " notes are due");
    const Dump asked = Read("q1.json");
    EXPECT_EQ(asked.Session()["note"], notes[0]["name"]);
    EXPECT_EQ(asked.Text("TxtPracticeQuestion"), "Finger this note");

    const Dump right = Read("a1.json");
    EXPECT_EQ(right.Text("TxtPracticeFeedback"), "Right!");
    EXPECT_EQ(right.Session()["score"], 1);
    EXPECT_EQ(right.Practice()["boxes"][Key(notes[0])], 2);
    EXPECT_FALSE(right.Active("PracticeAnswerChart"));
    EXPECT_TRUE(right.Text("TxtPracticeScore").starts_with("1 / 10"));

    const Dump wrong = Read("a2.json");
    EXPECT_EQ(wrong.Session()["note"], notes[1]["name"]);
    EXPECT_EQ(wrong.Text("TxtPracticeFeedback"), "Not quite.");
    EXPECT_EQ(wrong.Session()["score"], 1);
    EXPECT_EQ(wrong.Practice()["boxes"][Key(notes[1])], 1);
    EXPECT_TRUE(wrong.Active("PracticeAnswerChart")) << "the right fingering beside the learner's";

    const json stored = Schedule();
    EXPECT_EQ(stored[Key(notes[0])]["box"], 2);
    EXPECT_EQ(stored[Key(notes[1])]["box"], 1);

    // A new start asks neither: the first waits a day, the missed one a few minutes.
    const auto again = Run("tap BtnFingerIt\nwait 0.2\ndump restart.json\n");
    ASSERT_EQ(again.status, 0) << again.errors;
    EXPECT_EQ(Read("restart.json").Session()["note"], notes[2]["name"]);
    EXPECT_EQ(Read("restart.json").Practice()["boxes"][Key(notes[0])], 2);
}

TEST_F(PracticeTest, NameItOffersFourNamesAndScoresTheOneTapped) {
    const auto outcome =
        Run("tap BtnNameIt\nwait 0.2\ndump q.json\ntap BtnAnswer0\nwait 0.2\n"
            "dump a.json\n");
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    const Dump asked = Read("q.json");
    EXPECT_EQ(asked.Text("TxtPracticeQuestion"), "Which note is this fingering?");
    EXPECT_EQ(asked.Text("TxtPracticeNote"), "") << "the name is what is asked";
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i) {
        const std::string button = "BtnAnswer" + std::to_string(i);
        EXPECT_TRUE(asked.Active(button));
        names.push_back(asked.Component(button + "/Label", "Text")["text"]);
    }
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 4u);
    EXPECT_FALSE(asked.Active("BtnPracticeCheck"));

    // Whichever name the first button shows, the verdict and the score follow it.
    const Dump answered = Read("a.json");
    const bool right = answered.Text("TxtPracticeFeedback") == "Right!";
    EXPECT_EQ(answered.Session()["score"], right ? 1 : 0);
    const std::string key = Soprano()["name"].get<std::string>() + "/" +
                            answered.Session().at("note").get<std::string>();
    EXPECT_EQ(answered.Practice().at("boxes").at(key), right ? 2 : 1) << key;
    // After a miss only the right name takes taps, and the others are greyed out.
    int answerable = 0;
    for (int i = 0; i < 4; ++i) {
        const std::string button = "BtnAnswer" + std::to_string(i);
        const bool takesTaps = answered.Component(button, "Button")["interactable"];
        answerable += takesTaps ? 1 : 0;
        EXPECT_EQ(answered.Component(button, "CanvasGroup")["alpha"].get<double>() == 1.0,
                  takesTaps)
            << button;
    }
    EXPECT_EQ(answerable, right ? 4 : 1);
}

TEST_F(PracticeTest, PlayItIsConfirmedByTheListenerHearingTheNote) {
    const std::vector<json> notes = BeginnerNotes();
    const auto clip = [](const json& note) {
        return fs::path(FINGERHOLE_RESOURCES) / "Sounds" /
               (note["audioClipName"].get<std::string>() + ".ogg");
    };
    // The first question is the first beginner note: its own clip is right, the next note's not.
    const auto heard = Run("tap BtnPlayIt\nwait 2\ndump right.json\n", clip(notes[0]));
    ASSERT_EQ(heard.status, 0) << heard.errors;
    EXPECT_EQ(Read("right.json").Session()["note"], notes[0]["name"]);
    EXPECT_EQ(Read("right.json").Text("TxtPracticeFeedback"), "Right!");
    EXPECT_EQ(Read("right.json").Session()["score"], 1);

    fs::remove(folder / "practice.json");
    const auto other = Run("tap BtnPlayIt\nwait 2\ndump other.json\n", clip(notes[1]));
    ASSERT_EQ(other.status, 0) << other.errors;
    const Dump shown = Read("other.json");
    EXPECT_FALSE(shown.Session()["answered"]) << "a wrong note is shown, not judged";
    EXPECT_TRUE(shown.Text("TxtPracticeFeedback").starts_with("Heard: "))
        << shown.Text("TxtPracticeFeedback");
}

TEST_F(PracticeTest, TheMainScreensListeningLendsThePageTheMicrophoneAndTakesItBack) {
    const fs::path clip = fs::path(FINGERHOLE_RESOURCES) / "Sounds" /
                          (BeginnerNotes()[0]["audioClipName"].get<std::string>() + ".ogg");
    const auto outcome = RunFromMainScreen(
        "key L\nwait 0.3\nkey D\nwait 0.2\ndump page.json\ntap BtnPlayIt\nwait 2\n"
        "dump played.json\nkey Escape\nwait 0.3\ndump closed.json\n",
        {"--listen-file", clip.string()});
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    const auto listening = [this](const std::string& file) {
        return Read(file).Component("MainSceneController", "Listener")["listening"];
    };
    EXPECT_FALSE(listening("page.json")) << "the page has the microphone";
    EXPECT_EQ(Read("played.json").Session()["score"], 1);
    const Dump closed = Read("closed.json");
    EXPECT_TRUE(closed.Active("ListenPanel"));
    EXPECT_TRUE(listening("closed.json")) << "the strip listens again as it did before";
}

/// Whether the page's chart shows `holesIndexes`: a cover on exactly the holes it names.
void ExpectChartShows(const Dump& dump, const std::string& holesIndexes) {
    std::set<std::string> closed;
    std::istringstream holes(holesIndexes);
    for (std::string token; holes >> token;) {
        closed.insert(token.substr(0, token.find('h')));
    }
    for (int hole = 0; hole < 8; ++hole) {
        const std::string cover = "PracticeChart/Hole" + std::to_string(hole) + "/Cover";
        EXPECT_EQ(dump.Active(cover), closed.contains(std::to_string(hole))) << cover;
    }
}

TEST_F(PracticeTest, PlayItHidesTheFingeringUntilAskedAndANotePlayedAfterTheHintIsMissed) {
    const std::vector<json> notes = BeginnerNotes();
    const fs::path clip = fs::path(FINGERHOLE_RESOURCES) / "Sounds" /
                          (notes[0]["audioClipName"].get<std::string>() + ".ogg");
    // The hint is asked for before the clip has sounded long enough to match.
    const auto outcome =
        Run("tap BtnPlayIt\nwait 0.05\ndump asked.json\ntap BtnShowFingering\ndump hint.json\n"
            "wait 2\ndump played.json\n",
            clip);
    ASSERT_EQ(outcome.status, 0) << outcome.errors;

    const Dump asked = Read("asked.json");
    EXPECT_TRUE(asked.Active("BtnShowFingering"));
    EXPECT_FALSE(asked.Active("PracticeChart")) << "the drill still asks";
    EXPECT_EQ(asked.Text("BtnShowFingering/Label"), "Show fingering");

    const Dump hint = Read("hint.json");
    EXPECT_FALSE(hint.Session()["answered"]);
    EXPECT_TRUE(hint.Session()["hinted"]);
    EXPECT_FALSE(hint.Active("BtnShowFingering"));
    ASSERT_TRUE(hint.Active("PracticeChart"));
    ExpectChartShows(hint, notes[0]["noteVariants"][0]["holesIndexes"]);
    EXPECT_FALSE(hint.Component("PracticeChart/Hole0", "Button")["interactable"])
        << "the hint is shown, not entered";

    const Dump played = Read("played.json");
    EXPECT_TRUE(played.Session()["answered"]) << "the note was heard and matched";
    EXPECT_EQ(played.Text("TxtPracticeFeedback"),
              ShippedContent::Get().Phrase("PracticeRightWithHint"));
    EXPECT_EQ(played.Session()["score"], 0);
    EXPECT_EQ(played.Practice()["boxes"][Key(notes[0])], 1) << "asked again soon";
    EXPECT_TRUE(played.Active("BtnPracticeNext"));
}

TEST_F(PracticeTest, PlayItCanBeSkippedAsAMissAndTheChoiceSaysWhenNoMicrophoneOpens) {
    const std::vector<json> notes = BeginnerNotes();
    const std::string noMicrophone = ShippedContent::Get().Phrase("ListenNoMicrophone");
    // A headless run without a listen file has nothing to record from. The first skip is a tap,
    // the second the desk key, the other eight taps again.
    std::string skips;
    for (int i = 0; i < 8; ++i) {
        skips += "tap BtnPracticeSkip\nwait 0.1\n";
    }
    const auto outcome =
        Run("dump chooser.json\ntap BtnPlayIt\nwait 0.2\ndump asked.json\n"
            "tap BtnPracticeSkip\nwait 0.2\ndump skipped.json\nkey Tab\nwait 0.2\n"
            "dump keyed.json\n" +
            skips +
            "dump summary.json\nkey Return\nwait 0.2\ntap BtnFingerIt\nwait 0.2\n"
            "dump finger.json\n");
    ASSERT_EQ(outcome.status, 0) << outcome.errors;

    const Dump chooser = Read("chooser.json");
    ASSERT_TRUE(chooser.Active("TxtPlayItNoMicrophone"));
    EXPECT_EQ(chooser.Text("TxtPlayItNoMicrophone"), noMicrophone);
    EXPECT_TRUE(chooser.Active("BtnPlayIt")) << "the drill stays open to a learner who skips";

    const Dump asked = Read("asked.json");
    EXPECT_EQ(asked.Text("TxtPracticeFeedback"), noMicrophone);
    EXPECT_TRUE(asked.Active("BtnPracticeSkip"));
    EXPECT_EQ(asked.Text("BtnPracticeSkip/Label"), "Skip");

    const Dump skipped = Read("skipped.json");
    EXPECT_EQ(skipped.Session()["asked"], 2) << "on to the next question";
    EXPECT_EQ(skipped.Session()["note"], notes[1]["name"]);
    EXPECT_FALSE(skipped.Session()["answered"]);
    EXPECT_EQ(skipped.Practice()["boxes"][Key(notes[0])], 1);
    EXPECT_EQ(Read("keyed.json").Session()["asked"], 3) << "Tab skipped";

    const Dump summary = Read("summary.json");
    ASSERT_TRUE(summary.Active("PracticeSummary"));
    EXPECT_NE(summary.Text("TxtPracticeSummary").find(" 0 of 10"), std::string::npos);
    EXPECT_NE(summary.Text("TxtPracticeSummary").find("To review:"), std::string::npos);
    const json stored = Schedule();
    for (const json& note : notes) {
        EXPECT_EQ(stored[Key(note)]["box"], 1) << Key(note);
    }
    EXPECT_FALSE(Read("finger.json").Active("BtnPracticeSkip")) << "only \"play it\" skips";

    // With something to record from the line is gone, and a confirmed note is past skipping.
    fs::remove(folder / "practice.json");
    const auto heard =
        Run("dump chooser.json\ntap BtnPlayIt\nwait 2\ndump right.json\nkey Tab\nwait 0.2\n"
            "dump tab.json\n",
            ClipOf(notes[0]));
    ASSERT_EQ(heard.status, 0) << heard.errors;
    EXPECT_FALSE(Read("chooser.json").Active("TxtPlayItNoMicrophone"));
    const Dump right = Read("right.json");
    EXPECT_EQ(right.Text("TxtPracticeFeedback"), "Right!");
    EXPECT_FALSE(right.Active("BtnPracticeSkip"));
    EXPECT_EQ(Read("tab.json").Session()["asked"], 1);
    EXPECT_EQ(Read("tab.json").Session()["score"], 1);
}

/// Whether the one staff note the page's staff shows carries the octave mark on its clef.
bool PracticeStaffShowsOttava(const Dump& dump) {
    std::vector<const json*> shown;
    for (const json& note : dump.Object("PracticeStaff/StaffNotesParent")["children"]) {
        if (note["activeInHierarchy"]) {
            shown.push_back(&note);
        }
    }
    EXPECT_EQ(shown.size(), 1u);
    for (const json& child : shown.empty() ? json::array() : (*shown.front())["children"]) {
        if (child["name"] == "Ottava") {
            return child["activeInHierarchy"];
        }
    }
    ADD_FAILURE() << "the staff note has no octave mark to show";
    return false;
}

TEST_F(PracticeTest, TheStaffCarriesTheOctaveMarkOfInstrumentsWrittenAnOctaveBelow) {
    const auto outcome =
        Run("tap BtnFingerIt\nwait 0.2\ndump soprano.json\nkey Escape\nwait 0.2\n"
            "tap BtnFingering 2D\ntapText Tenor recorder, baroque fingering\nwait 0.2\n"
            "tap BtnPractice\nwait 0.2\ntap BtnPlayIt\nwait 0.2\ndump tenor.json\n");
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_TRUE(PracticeStaffShowsOttava(Read("soprano.json")));
    const Dump tenor = Read("tenor.json");
    ASSERT_EQ(tenor.Text("TxtPracticeQuestion"), "Play this note");
    EXPECT_FALSE(PracticeStaffShowsOttava(tenor)) << "the tenor is written at pitch";
}

TEST_F(PracticeTest, DeskKeysPickDrillsAndAnswersAndStepOnWhileTheMainScreenKeepsStill) {
    const std::vector<json> notes = BeginnerNotes();
    const auto outcome = RunFromMainScreen(
        "dump main.json\nkey D\nwait 0.2\ndump opened.json\n"
        "key Up\nkey L\nkey Return\nwait 0.2\ndump untouched.json\n"
        "key 1\nwait 0.2\n" +
        EnterByKeys(notes[0]["noteVariants"][0]["holesIndexes"]) +
        "key Return\nwait 0.2\ndump checked.json\nkey Return\nwait 0.2\ndump next.json\n"
        "key Escape\nwait 0.2\ndump closed.json\n"
        "key D\nwait 0.2\nkey Keypad 2\nwait 0.2\ndump name.json\nkey 4\nwait 0.2\n"
        "dump named.json\nkey 3\nwait 0.2\ndump named_again.json\n"
        "key Escape\nwait 0.2\nkey D\nwait 0.2\nkey 3\nwait 0.2\nkey H\nwait 0.2\n"
        "dump hint.json\nkey Escape\nwait 0.2\n"
        "key L\nwait 0.3\ndump listening.json\nkey L\nwait 0.2\ndump stopped.json\n");
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    const std::string mainNote =
        Read("main.json").Component("MainSceneController", "MainSceneController")["currentNote"];

    const Dump opened = Read("opened.json");
    EXPECT_TRUE(opened.Active("PracticeChooser"));
    const Dump untouched = Read("untouched.json");
    EXPECT_TRUE(untouched.Active("PracticeChooser")) << "Return has no step on the choice";
    EXPECT_EQ(untouched.Component("MainSceneController", "MainSceneController")["currentNote"],
              mainNote)
        << "the arrows' buttons are under the page";
    EXPECT_FALSE(untouched.Active("ListenPanel")) << "so is the listen button";

    const Dump checked = Read("checked.json");
    EXPECT_EQ(checked.Session()["note"], notes[0]["name"]) << "1 started \"Finger it\"";
    EXPECT_EQ(checked.Text("TxtPracticeFeedback"), "Right!")
        << "the digits entered the holes and Return checked them";
    const Dump next = Read("next.json");
    EXPECT_EQ(next.Session()["asked"], 2) << "and then went on";
    EXPECT_FALSE(next.Session()["answered"]);
    EXPECT_FALSE(Read("closed.json").Active("PracticePage"));

    const Dump name = Read("name.json");
    EXPECT_EQ(name.Text("TxtPracticeQuestion"), "Which note is this fingering?");
    const Dump named = Read("named.json");
    EXPECT_TRUE(named.Session()["answered"]);
    // After a miss only the right name takes taps: the fourth, picked, is grey unless right.
    const bool right = named.Text("TxtPracticeFeedback") == "Right!";
    EXPECT_EQ(named.Component("BtnAnswer3", "Button")["interactable"], right)
        << "4 picked the fourth name";
    EXPECT_EQ(Read("named_again.json").Session()["score"], named.Session()["score"])
        << "a question is answered once";

    const Dump hint = Read("hint.json");
    EXPECT_EQ(hint.Text("TxtPracticeQuestion"), "Play this note");
    EXPECT_TRUE(hint.Active("PracticeChart")) << "H showed the fingering";
    EXPECT_TRUE(hint.Session()["hinted"]);

    EXPECT_TRUE(Read("listening.json").Active("ListenPanel")) << "L over the bare main screen";
    EXPECT_FALSE(Read("stopped.json").Active("ListenPanel"));
    EXPECT_FALSE(Read("stopped.json").Component("MainSceneController", "Listener")["listening"]);
}

TEST_F(PracticeTest, NoDeskKeyActsWhileTheRateDialogIsUp) {
    // Statistics that have the rate prompt ask 10 s after the main scene starts.
    std::ofstream(folder / "rate_prompt.json")
        << R"({"launchCount": 9, "firstLaunchTime": 1, "lastLaunchTime": 1})";
    const auto outcome = RunFromMainScreen(
        "key D\nwait 9.5\ndump dialog.json\nkey 1\nkey Return\nkey 2\nwait 0.2\n"
        "dump keys.json\nkey Escape\nwait 0.2\nkey 1\nwait 0.2\ndump after.json\n");
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    ASSERT_TRUE(Read("dialog.json").Component("RateDialog", "RateDialog")["open"]);
    const Dump keys = Read("keys.json");
    EXPECT_TRUE(keys.Active("PracticeChooser"));
    EXPECT_TRUE(keys.Session().is_null());
    const Dump after = Read("after.json");
    EXPECT_FALSE(after.Component("RateDialog", "RateDialog")["open"]);
    EXPECT_EQ(after.Session()["asked"], 1) << "with the dialog answered, 1 starts a drill";

    // Over the bare main screen the dialog takes the listen and practice keys too.
    fs::remove(folder / "rate_prompt.json");
    std::ofstream(folder / "rate_prompt.json")
        << R"({"launchCount": 9, "firstLaunchTime": 1, "lastLaunchTime": 1})";
    const auto bare = RunFromMainScreen("wait 9.5\nkey L\nkey D\nwait 0.2\ndump bare.json\n");
    ASSERT_EQ(bare.status, 0) << bare.errors;
    const Dump main = Read("bare.json");
    ASSERT_TRUE(main.Component("RateDialog", "RateDialog")["open"]);
    EXPECT_FALSE(main.Active("ListenPanel"));
    EXPECT_FALSE(main.Active("PracticePage"));
}

TEST_F(PracticeTest, ThePageTakesItsKeysFromTheHandsOfThe3dVersionBelowIt) {
    // The 3D version's hands take a state from the digit keys; the page's digits are its own, and
    // the keys it has no use for (5) reach nothing under it either.
    const auto outcome = RunFromMainScreen(
        "key D\nwait 0.2\nkey 2\nwait 0.2\ndump name.json\nkey 1\nwait 0.2\nkey 5\nwait 0.2\n"
        "key Escape\n"
        "wait 0.2\ndump closed.json\nkey 1\nwait 0.2\ndump bare.json\n",
        {"--3d"});
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    const auto state = [this](const std::string& file) {
        return Read(file).Component("HandsRig", "HandAnimatorManager")["currentState"];
    };
    EXPECT_EQ(Read("name.json").Text("TxtPracticeQuestion"), "Which note is this fingering?");
    EXPECT_EQ(state("name.json"), 100);
    EXPECT_EQ(state("closed.json"), 100) << "the hands are as they were";
    EXPECT_EQ(state("bare.json"), 1) << "with the page closed the digits reach the hands";
}

TEST_F(PracticeTest, EscapeAndTheBackdropCloseThePageAndTenAnswersEndWithASummary) {
    std::string answers;
    for (int i = 0; i < 10; ++i) {
        answers += "tap BtnPracticeCheck\nwait 0.1\ntap BtnPracticeNext\nwait 0.1\n";
    }
    const auto outcome =
        Run("tap BtnFingerIt\nwait 0.2\n" + answers +
            "dump summary.json\nscreenshot end.png\nkey Return\nwait 0.2\ndump again.json\n"
            "key Escape\nwait 0.2\ndump closed.json\ntap BtnPractice\nwait 0.2\n"
            "press 270 15\nwait 0.05\nrelease\nwait 0.2\ndump backdrop.json\n");
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    const Dump summary = Read("summary.json");
    EXPECT_TRUE(summary.Active("PracticeSummary"));
    EXPECT_FALSE(summary.Active("PracticeQuestion"));
    EXPECT_NE(summary.Text("TxtPracticeSummary").find("To review:"), std::string::npos);
    EXPECT_TRUE(Read("again.json").Active("PracticeChooser")) << "Return: practise again";

    const Dump closed = Read("closed.json");
    EXPECT_FALSE(closed.Active("PracticePage")) << "Escape closes the page, not the app";
    EXPECT_TRUE(closed.Active("BtnUp"));
    EXPECT_FALSE(Read("backdrop.json").Active("PracticePage"));
}

TEST_F(PracticeTest, ADamagedScheduleIsSetAsideAndThePageStillWorks) {
    std::ofstream(folder / "practice.json") << "{ not json";
    const auto outcome = Run("tap BtnFingerIt\nwait 0.2\ndump q.json\n");
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_NE(outcome.errors.find("warning: practice schedule"), std::string::npos)
        << outcome.errors;
    bool setAside = false;
    for (const auto& entry : fs::directory_iterator(folder)) {
        setAside =
            setAside || entry.path().filename().string().starts_with("practice.json.damaged-");
    }
    EXPECT_TRUE(setAside);
    EXPECT_EQ(Read("q.json").Session()["asked"], 1);
}

}  // namespace
}  // namespace e2e::test
