// Listen driven from outside: the headless program hears a WAV file given with --listen-file
// at game-time pace, so what a dump shows at a moment of a script is the same on every run.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ProgramFolderTest.h"
#include "ProgramRun.h"
#include "SceneDumpFile.h"
#include "ShippedContent.h"
#include "tests/listen/Signals.h"
#include "tests/listen/WavBytes.h"

namespace e2e::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* LANGUAGE = ShippedContent::LANGUAGE;
/// The note the main screen shows at first start, by its index in the first instrument.
constexpr size_t START_NOTE = 13;

const json& StartNote(size_t offset = 0) {
    return ShippedContent::Get().Note(0, START_NOTE + offset);
}

/// The note's name in the first naming convention, as the strip shows it: a double name on
/// two lines.
std::string ConventionName(const std::string& noteName) {
    return ShippedContent::Get().Shown(0, noteName);
}

std::string Phrase(const char* name) {
    return ShippedContent::Get().Phrase(name, LANGUAGE);
}

/// A dump of the main screen.
class Dump : public SceneDumpFile {
public:
    using SceneDumpFile::SceneDumpFile;

    const json& Listener() const { return Component("MainSceneController", "Listener"); }
};

class ListenTest : public ProgramFolderTest {
protected:
    /// Runs scripts/`script` headless at `size`, hearing `listenFile` when it is not empty.
    ProgramRun::Outcome Run(const std::string& script, const fs::path& listenFile,
                            const std::string& size = "540x960") {
        std::vector<std::string> arguments = {
            "--headless",
            "--size",
            size,
            "--resources",
            FINGERHOLE_RESOURCES,
            "--prefs",
            (folder / "prefs.json").string(),
            "--language",
            LANGUAGE,
            "--script",
            (fs::path(FINGERHOLE_SCRIPTS) / "scripts" / script).string()};
        if (!listenFile.empty()) {
            arguments.insert(arguments.end(), {"--listen-file", listenFile.string()});
        }
        return ProgramRun::Run(arguments, folder);
    }
    Dump Read(const std::string& file) const { return Dump(folder / file); }

    static fs::path Clip(const json& note) {
        return fs::path(FINGERHOLE_RESOURCES) / "Sounds" /
               (note["audioClipName"].get<std::string>() + ".ogg");
    }
};

TEST_F(ListenTest, TheClipOfTheCurrentNoteLightsTheMatchMark) {
    const auto outcome = Run("listen_on.txt", Clip(StartNote()));
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    const Dump heard = Read("heard.json");
    EXPECT_TRUE(heard.Active("ListenPanel"));
    EXPECT_EQ(heard.Text("TxtHeardNote"), ConventionName(StartNote()["name"]));
    EXPECT_TRUE(heard.Active("MatchMark"));
    EXPECT_TRUE(heard.Active("TuningNeedle"));
    EXPECT_FALSE(heard.Active("TxtListenStatus"));
    EXPECT_EQ(heard.Listener()["target"], std::stoi(StartNote()["midiNumber"].get<std::string>()));
    EXPECT_EQ(heard.Listener()["matched"], true);
    EXPECT_TRUE(fs::exists(folder / "heard.png"));

    // The clip has ended: silence clears the note and the mark.
    const Dump after = Read("after.json");
    EXPECT_EQ(after.Text("TxtHeardNote"), "");
    EXPECT_EQ(after.Text("TxtHeardCents"), "");
    EXPECT_FALSE(after.Active("MatchMark"));
    EXPECT_FALSE(after.Active("TuningNeedle"));
    EXPECT_TRUE(after.Active("TxtListenStatus"));
    EXPECT_EQ(after.Text("TxtListenStatus"), Phrase("ListenHint"));
}

TEST_F(ListenTest, TheClipOfTheNextNoteShowsItsNameAndNoMatch) {
    const auto outcome = Run("listen_on.txt", Clip(StartNote(1)));
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    const Dump heard = Read("heard.json");
    EXPECT_EQ(heard.Text("TxtHeardNote"), ConventionName(StartNote(1)["name"]));
    EXPECT_FALSE(heard.Active("MatchMark"));
    EXPECT_EQ(heard.Listener()["matched"], false);
}

TEST_F(ListenTest, ADetunedSineMovesTheNeedleAndTheCentsText) {
    // The current note 30 cents sharp, as a stereo float file at 44.1 kHz, for one second.
    const int midi = std::stoi(StartNote()["midiNumber"].get<std::string>());
    const double hz = 440.0 * std::exp2((midi + 0.30 - 69.0) / 12.0);
    const auto mono = listen::test::Sine(hz, 1.0, 0.4, 44100);
    std::vector<float> stereo;
    for (const float sample : mono) {
        stereo.insert(stereo.end(), {sample, sample});
    }
    const fs::path file = folder / "sharp.wav";
    listen::test::WriteWav(file, stereo, 2, 44100, true);

    const auto outcome = Run("listen_on.txt", file);
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    const Dump heard = Read("heard.json");
    EXPECT_EQ(heard.Text("TxtHeardNote"), ConventionName(StartNote()["name"]));
    const std::string cents = heard.Text("TxtHeardCents");
    ASSERT_EQ(cents.rfind("+", 0), 0u) << cents;
    EXPECT_NEAR(std::stoi(cents.substr(1)), 30, 3) << cents;
    const double needle =
        heard.Component("TuningNeedle", "RectTransform")["anchoredPosition"][0].get<double>();
    const double travel =
        heard.Component("TuningScale", "RectTransform")["sizeDelta"][0].get<double>() / 2;
    EXPECT_NEAR(needle / travel, 0.6, 0.07) << "30 of 50 cents to the right";
    EXPECT_FALSE(heard.Active("MatchMark")) << "30 cents is out of tune";
    EXPECT_EQ(Read("after.json").Text("TxtHeardNote"), "");
}

TEST_F(ListenTest, SwitchingListenOffReleasesTheSourceAndASecondStartHearsAgain) {
    const auto outcome = Run("listen_again.txt", Clip(StartNote()));
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(Read("first.json").Text("TxtHeardNote"), ConventionName(StartNote()["name"]));
    const Dump off = Read("off.json");
    EXPECT_FALSE(off.Active("ListenPanel"));
    EXPECT_EQ(off.Listener()["listening"], false);
    EXPECT_NE(outcome.errors.find("info: listening stopped"), std::string::npos) << outcome.errors;
    const Dump second = Read("second.json");
    EXPECT_EQ(second.Listener()["listening"], true);
    EXPECT_EQ(second.Text("TxtHeardNote"), ConventionName(StartNote()["name"]))
        << "the second start hears the file from its beginning";
}

TEST_F(ListenTest, WithNothingToListenWithTheStripSaysSoAndTheAppGoesOn) {
    const std::pair<const char*, fs::path> cases[] = {{"no microphone", ""},
                                                      {"a missing file", folder / "missing.wav"}};
    for (const auto& [what, file] : cases) {
        SCOPED_TRACE(what);
        const auto outcome = Run("listen_on.txt", file);
        ASSERT_EQ(outcome.status, 0) << outcome.errors;
        const Dump heard = Read("heard.json");
        EXPECT_TRUE(heard.Active("ListenPanel"));
        EXPECT_EQ(heard.Text("TxtListenStatus"), Phrase("ListenNoMicrophone"));
        EXPECT_EQ(heard.Text("TxtHeardNote"), "");
        EXPECT_EQ(heard.Listener()["listening"], false);
        EXPECT_FALSE(heard.Active("BtnReferencePitch")) << "the reason has the strip to itself";
        EXPECT_NE(outcome.errors.find("warning: cannot listen: "), std::string::npos)
            << outcome.errors;
    }
}

TEST_F(ListenTest, TheReferencePitchChoiceIsStoredAndKept) {
    // The choice is offered while there is something to listen with.
    const fs::path clip = Clip(StartNote());
    ASSERT_EQ(Run("listen_reference.txt", clip).status, 0);
    EXPECT_EQ(Read("before.json").Text("TxtReferencePitch"), "A = 440 Hz");
    EXPECT_EQ(Read("after.json").Text("TxtReferencePitch"), "A = 442 Hz");
    EXPECT_EQ(Read("after.json").Listener()["referencePitch"], 442.0);
    EXPECT_EQ(SceneDumpFile::ReadJson(folder / "prefs.json")["LISTEN_REFERENCE_PITCH"], 442);

    ASSERT_EQ(Run("listen_reference.txt", clip).status, 0);
    EXPECT_EQ(Read("before.json").Text("TxtReferencePitch"), "A = 442 Hz");
    EXPECT_EQ(Read("after.json").Text("TxtReferencePitch"), "A = 443 Hz");
}

TEST_F(ListenTest, TheStripKeepsClearOfThePianoAndGoesBackWhenItIsHidden) {
    const auto rect = [](const Dump& dump, const std::string& name) {
        return dump.Component(name, "RectTransform")["screenRect"].get<std::vector<double>>();
    };
    for (const char* size : {"540x960", "480x960", "720x960", "960x540"}) {
        SCOPED_TRACE(size);
        ASSERT_EQ(Run("listen_piano.txt", "", size).status, 0);
        const auto alone = rect(Read("alone.json"), "ListenPanel");
        const Dump piano = Read("piano.json");
        ASSERT_TRUE(piano.Active("Piano"));
        const auto strip = rect(piano, "ListenPanel");
        const auto keys = rect(piano, "Piano");
        const bool sideBySide = strip[0] + strip[2] <= keys[0] || keys[0] + keys[2] <= strip[0];
        EXPECT_TRUE(sideBySide || strip[1] + strip[3] <= keys[1]) << "the strip covers the piano";
        EXPECT_LE(strip[1], alone[1]) << "it never goes down";
        EXPECT_EQ(rect(Read("again.json"), "ListenPanel"), alone);
    }
}

}  // namespace
}  // namespace e2e::test
