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
        bool leftHand = true;
        for (std::string token; holes >> token;) {
            leftHand = leftHand && std::stoi(token) < 4;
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

/// Script lines that enter a hole string on the page's chart: one tap closes a hole, two more
/// half-close it.
std::string Enter(const std::string& holesIndexes) {
    std::string lines;
    std::istringstream holes(holesIndexes);
    for (std::string token; holes >> token;) {
        const bool half = token.back() == 'h';
        const std::string hole =
            "tap PracticePage/Hole" + token.substr(0, token.size() - half) + "\nwait 0.05\n";
        lines += half ? hole + hole : hole;
    }
    return lines;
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
        const fs::path file = folder / "script.txt";
        std::ofstream(file) << "wait 3\ntap BtnPractice\nwait 0.2\n" << script << "quit\n";
        std::vector<std::string> arguments = {"--headless",
                                              "--resources",
                                              FINGERHOLE_RESOURCES,
                                              "--prefs",
                                              (folder / "prefs.json").string(),
                                              "--language",
                                              "English",
                                              "--script",
                                              file.string()};
        if (!listenFile.empty()) {
            arguments.insert(arguments.end(), {"--listen-file", listenFile.string()});
        }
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

TEST_F(PracticeTest, EscapeAndTheBackdropCloseThePageAndTenAnswersEndWithASummary) {
    std::string answers;
    for (int i = 0; i < 10; ++i) {
        answers += "tap BtnPracticeCheck\nwait 0.1\ntap BtnPracticeNext\nwait 0.1\n";
    }
    const auto outcome = Run("tap BtnFingerIt\nwait 0.2\n" + answers +
                             "dump summary.json\nscreenshot end.png\n"
                             "key Escape\nwait 0.2\ndump closed.json\ntap BtnPractice\nwait 0.2\n"
                             "press 270 15\nwait 0.05\nrelease\nwait 0.2\ndump backdrop.json\n");
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    const Dump summary = Read("summary.json");
    EXPECT_TRUE(summary.Active("PracticeSummary"));
    EXPECT_FALSE(summary.Active("PracticeQuestion"));
    EXPECT_NE(summary.Text("TxtPracticeSummary").find("To review:"), std::string::npos);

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
