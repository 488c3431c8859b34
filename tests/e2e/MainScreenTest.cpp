// The main screen driven from outside: each test runs the headless program on a script from
// scripts/, then reads the scene dumps it wrote. Expected notes, names and labels come from the
// shipped catalogues and phrase table, so the tests follow the content instead of copying it.
//
// A script line may name an object in braces ("press {Key C6}"): the braces stand for the
// window pixel at the centre of that object in the last dump written before the line. The
// runner finds it by running the script up to that line first; headless runs advance a fixed
// step, so the real run reaches the line in exactly the same state.

#include <gtest/gtest.h>

#include "ProgramFolderTest.h"
#include "ProgramRun.h"
#include "SceneDumpFile.h"
#include "ShippedContent.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace e2e::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr double FRAME = 1.0 / 60.0;
constexpr double CLIP_SECONDS = 1.8;  // every rendered note clip
constexpr int HOLE_COUNT = 8;
constexpr const char* LANGUAGE = ShippedContent::LANGUAGE;
// The note that scene start leaves current when the list entries start off, and the one an
// instrument switch shows.
constexpr size_t SWITCH_NOTE = 13;

// Piano key sizes in canvas units.
constexpr double NORMAL_WHITE = 172.65;
constexpr double NORMAL_BLACK = 120.0;
constexpr double MAX_WHITE = 280.0;
constexpr double MIN_WHITE = 138.34;
constexpr double MAX_BLACK = 194.614;
constexpr double MIN_BLACK = 89.23621;
constexpr double WHITE_STEP = 20.0;
constexpr double BLACK_STEP = 20.0 * 0.69505;
constexpr double MIN_BLACK_X = 13.0;
constexpr double MAX_BLACK_X = 23.0;
constexpr double SIZE_TOLERANCE = 0.01;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

// ---- dumps -----------------------------------------------------------------------------------

/// A dump of the main screen.
class Dump : public SceneDumpFile {
public:
    using SceneDumpFile::SceneDumpFile;

    double Time() const { return Root()["time"]; }

    /// The picture's name; empty for none.
    std::string Sprite(std::string_view path) const {
        const json& sprite = Component(path, "Image")["sprite"];
        return sprite.is_null() ? "" : sprite.get<std::string>();
    }
    const json& Rect(std::string_view path) const { return Component(path, "RectTransform"); }
    const json& Controller() const {
        return Component("MainSceneController", "MainSceneController");
    }
    std::string CurrentNote() const { return Controller()["currentNote"]; }
    int VariantIndex() const { return Controller()["currentVariantIndex"]; }

    /// The window pixel at the centre of the object's screen rectangle.
    std::pair<double, double> Centre(std::string_view path) const {
        const json& rect = Rect(path)["screenRect"];
        return {rect[0].get<double>() + rect[2].get<double>() / 2,
                rect[1].get<double>() + rect[3].get<double>() / 2};
    }

    /// Clips of the sound sources that are playing.
    std::vector<std::string> PlayingClips() const {
        std::vector<std::string> clips;
        for (const json& component :
             Object("(singleton) AudioController/SoursesParent")["components"]) {
            if (component["type"] == "AudioSource" && component["isPlaying"] == true) {
                clips.push_back(component["clip"]);
            }
        }
        return clips;
    }
    bool PlayShowsStop() const { return Sprite("BtnPlay/BtnPlayImage") == "icon_stop"; }

    const json& Keyboard() const { return Component("MainSceneController", "KeyboardController"); }
    /// The key's left and right edge in window pixels.
    std::pair<double, double> Edges(std::string_view key) const {
        const json& rect = Rect(key)["screenRect"];
        return {rect[0].get<double>(), rect[0].get<double>() + rect[2].get<double>()};
    }
    bool FullyInWindow(std::string_view key, double width) const {
        const auto [left, right] = Edges(key);
        return left >= -0.5 && right <= width + 0.5;
    }
    /// The keys that are pressed, and the keys whose own marker is on.
    std::vector<std::string> KeysWhere(const std::function<bool(const std::string&)>& test) const {
        std::vector<std::string> keys;
        for (const std::string& name : NamesStartingWith("Key ")) {
            if (test(name)) {
                keys.push_back(name);
            }
        }
        return keys;
    }
    std::vector<std::string> PressedKeys() const {
        return KeysWhere([this](const std::string& key) {
            return Component(key, "KeyProperty")["isPressed"].get<bool>();
        });
    }
    std::vector<std::string> MarkedKeys() const {
        return KeysWhere([this](const std::string& key) {
            return Object(key + "/CurrentKeyMark")["active"].get<bool>();
        });
    }
    /// Names of the canvas' children in drawing order.
    std::vector<std::string> CanvasChildren() const {
        std::vector<std::string> names;
        for (const json& child : Object("Canvas")["children"]) {
            names.push_back(child["name"]);
        }
        return names;
    }

    /// Names of every object whose name starts with `prefix`, in tree order.
    std::vector<std::string> NamesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        Walk(Root()["objects"], [&](const json& object) {
            const std::string name = object["name"];
            if (name.rfind(prefix, 0) == 0) {
                names.push_back(name);
            }
        });
        return names;
    }
    /// The `isOn` of each entry of a picker list, in list order.
    std::vector<bool> EntriesOn(std::string_view list) const {
        std::vector<bool> on;
        for (const json& entry : Object(list)["children"]) {
            for (const json& component : entry["components"]) {
                if (component["type"] == "Toggle") {
                    on.push_back(component["isOn"]);
                }
            }
        }
        return on;
    }
    /// The hole chart as a hole string would write it: closed holes by number, half-closed
    /// ones with "h", in hole order.
    std::string DrawnHoles() const {
        std::string drawn;
        for (int i = 0; i < HOLE_COUNT; ++i) {
            const std::string hole = "Hole" + std::to_string(i);
            const bool half = Active(hole + "/Cover/HalfCover");
            const bool full = Active(hole + "/Cover/FullCover");
            if (half || full) {
                drawn.append(drawn.empty() ? "" : " ")
                    .append(std::to_string(i))
                    .append(half ? "h" : "");
            }
        }
        return drawn;
    }

private:
    template <typename Visit>
    static void Walk(const json& objects, const Visit& visit) {
        for (const json& object : objects) {
            visit(object);
            Walk(object["children"], visit);
        }
    }
};

/// A hole string in hole order, as DrawnHoles writes it.
std::string Normalised(const std::string& holeString) {
    std::istringstream words(holeString);
    std::vector<std::pair<int, bool>> holes;
    for (std::string word; words >> word;) {
        const bool half = word.back() == 'h';
        holes.emplace_back(std::stoi(half ? word.substr(0, word.size() - 1) : word), half);
    }
    std::sort(holes.begin(), holes.end());
    std::string text;
    for (const auto& [hole, half] : holes) {
        text.append(text.empty() ? "" : " ").append(std::to_string(hole)).append(half ? "h" : "");
    }
    return text;
}

// ---- running the program ---------------------------------------------------------------------

using Outcome = ProgramRun::Outcome;

/// Runs the program headless in `folder` (the script's relative paths resolve there).
/// `extra` options go after the usual ones ("--3d", another "--size").
Outcome RunProgram(const fs::path& folder, const fs::path& script, const fs::path& prefs,
                   const std::string& language = LANGUAGE,
                   const std::vector<std::string>& extra = {}) {
    std::vector<std::string> arguments = {"--headless", "--resources",  FINGERHOLE_RESOURCES,
                                          "--prefs",    prefs.string(), "--language",
                                          language,     "--size",       "540x960",
                                          "--script",   script.string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return ProgramRun::Run(arguments, folder);
}

class MainScreenTest : public ProgramFolderTest {
protected:
    fs::path Prefs() const { return folder / "prefs.json"; }

    /// Runs scripts/`name` with its object placeholders resolved; the run must end normally.
    void Run(const std::string& name, const std::string& language = LANGUAGE,
             const std::vector<std::string>& extra = {}) {
        const std::string script =
            Resolve(ReadText(fs::path(FINGERHOLE_SCRIPTS) / "scripts" / name));
        WriteText(folder / name, script);
        const Outcome outcome = RunProgram(folder, folder / name, Prefs(), language, extra);
        errors = outcome.errors;
        ASSERT_EQ(outcome.status, 0) << name << ":\n" << outcome.errors;
    }
    Dump Read(const std::string& file) const { return Dump(folder / file); }
    json StoredPrefs() const { return SceneDumpFile::ReadJson(Prefs()); }

    std::string errors;  // of the last run

private:
    /// Replaces every "{Name}" by the centre of Name in the last dump before its line, which a
    /// run of the script up to that line writes (in a folder of its own, on a copy of the
    /// preferences, so the real run starts from the same state).
    std::string Resolve(const std::string& script) const {
        std::vector<std::string> lines;
        std::istringstream in(script);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        std::string lastDump;
        for (size_t i = 0; i < lines.size(); ++i) {
            const auto open = lines[i].find('{');
            if (open == std::string::npos) {
                if (lines[i].rfind("dump ", 0) == 0) {
                    lastDump = lines[i].substr(5);
                }
                continue;
            }
            const auto close = lines[i].find('}', open);
            if (lastDump.empty() || close == std::string::npos) {
                throw std::runtime_error("placeholder without an earlier dump: " + lines[i]);
            }
            const fs::path prefix = folder / "prefix";
            fs::remove_all(prefix);
            fs::create_directories(prefix);
            if (fs::exists(Prefs())) {
                fs::copy_file(Prefs(), prefix / "prefs.json");
            }
            std::string head;
            for (size_t k = 0; k < i; ++k) {
                head += lines[k] + "\n";
            }
            WriteText(prefix / "script.txt", head);
            const Outcome outcome =
                RunProgram(prefix, prefix / "script.txt", prefix / "prefs.json");
            if (outcome.status != 0) {
                throw std::runtime_error("the run up to '" + lines[i] + "' failed:\n" +
                                         outcome.errors);
            }
            const auto [x, y] =
                Dump(prefix / lastDump).Centre(lines[i].substr(open + 1, close - open - 1));
            lines[i] = lines[i].substr(0, open) + std::to_string(x) + " " + std::to_string(y) +
                       lines[i].substr(close + 1);
        }
        std::string resolved;
        for (const std::string& line : lines) {
            resolved += line + "\n";
        }
        return resolved;
    }
};

const ShippedContent& content = ShippedContent::Get();

/// Checks that the dump shows note `note` of instrument `flute` with fingering `variant`, its
/// name in convention `convention`.
void ExpectShows(const Dump& dump, size_t flute, size_t note, int variant, size_t convention) {
    const json& record = content.Note(flute, note);
    EXPECT_EQ(dump.Controller()["currentFlute"], content.Flute(flute)["name"]);
    EXPECT_EQ(dump.CurrentNote(), record["name"]);
    EXPECT_EQ(dump.VariantIndex(), variant);
    EXPECT_EQ(dump.Controller()["currentNamingConventionIndex"], convention);
    EXPECT_EQ(dump.Text("TxtCurrentNote"), content.Shown(convention, record["name"]));
    EXPECT_EQ(dump.DrawnHoles(), Normalised(record["noteVariants"][variant]["holesIndexes"]));
}

// ---- start and preferences -------------------------------------------------------------------

TEST_F(MainScreenTest, FirstLaunchShowsTheFirstInstrumentAtItsFourteenthNoteInTheFirstNaming) {
    Run("main_start.txt");
    const Dump start = Read("start.json");

    EXPECT_EQ(content.Flute(0)["name"], "SopranoBaroque");
    EXPECT_EQ(content.ConventionName(0), "English");
    // The list entries are made off, so turning the saved ones on runs the instrument switch,
    // which shows the note at position 13.
    ExpectShows(start, 0, SWITCH_NOTE, 0, 0);
    EXPECT_EQ(start.Text("TxnNotesType"), content.Phrase(content.Flute(0)["name"]));
    EXPECT_TRUE(start.Active("VariantsPanel"));
    EXPECT_EQ(start.Text("TxtVariant"), content.Phrase("Variant") + "1");
    EXPECT_FALSE(start.Active("FingeringPage"));
    EXPECT_FALSE(start.Active("NamingPage"));
    EXPECT_FALSE(start.Active("Piano"));
    EXPECT_EQ(start.Sprite("BtnPlay/BtnPlayImage"), "icon_play");
    EXPECT_TRUE(start.PlayingClips().empty()) << "nothing plays at start";

    std::vector<bool> firstOn(content.FluteCount(), false);
    firstOn[0] = true;
    EXPECT_EQ(start.EntriesOn("FlutesFingeringListParent"), firstOn);
    EXPECT_EQ(start.EntriesOn("NamingListParent").front(), true);

    std::set<std::string> keys;
    for (const json& note : content.Flute(0)["notes"]) {
        keys.insert("Key " + note["name"].get<std::string>());
    }
    const auto shown = start.NamesStartingWith("Key ");
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()), keys);
    EXPECT_EQ(shown.size(), keys.size()) << "one key per note, the first keyboard gone";

    const json stored = StoredPrefs();
    EXPECT_EQ(stored["CURRENT_INSTRUMENT"], 0);
    EXPECT_EQ(stored["CURRENT_NAMING_PROPERTY"], 0);
}

TEST_F(MainScreenTest, StoredChoicesAreRestoredAndUnusableOnesFallBackToTheFirst) {
    const size_t lastFlute = content.FluteCount() - 1;
    const size_t lastNaming = content.ConventionCount() - 1;
    struct Case {
        const char* what;
        std::string prefs;
        size_t flute;
        size_t convention;
        const char* warning;  // empty: none expected
    };
    const Case cases[] = {
        {"the last entries",
         R"({"CURRENT_INSTRUMENT": )" + std::to_string(lastFlute) +
             R"(, "CURRENT_NAMING_PROPERTY": )" + std::to_string(lastNaming) + "}",
         lastFlute, lastNaming, ""},
        {"a damaged file", R"({"CURRENT_INSTRUMENT": 3, "CURRENT_NAM)", 0, 0, "set aside"},
        {"not a JSON object", "[1, 2]", 0, 0, "set aside"},
        {"indices one past the catalogues",
         R"({"CURRENT_INSTRUMENT": )" + std::to_string(lastFlute + 1) +
             R"(, "CURRENT_NAMING_PROPERTY": )" + std::to_string(lastNaming + 1) + "}",
         0, 0, "does not fit the catalogue"},
        {"negative indices", R"({"CURRENT_INSTRUMENT": -1, "CURRENT_NAMING_PROPERTY": -3})", 0, 0,
         "does not fit the catalogue"},
        // Last: the checks after the loop look at what this run stored.
        {"values of the wrong type",
         R"({"CURRENT_INSTRUMENT": "2", "CURRENT_NAMING_PROPERTY": 1.5,
             "LISTEN_REFERENCE_PITCH": "abc", "VERSION_3D": 7, "UNREAD": "x"})",
         0, 0, "warning: stored CURRENT_INSTRUMENT \"2\" does not fit the catalogue; using 0"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        WriteText(Prefs(), test.prefs);
        Run("main_start.txt");
        ExpectShows(Read("start.json"), test.flute, SWITCH_NOTE, 0, test.convention);
        if (*test.warning) {
            EXPECT_NE(errors.find(test.warning), std::string::npos) << errors;
        } else {
            EXPECT_EQ(errors.find("warning: "), std::string::npos) << errors;
        }
        const json stored = StoredPrefs();
        EXPECT_EQ(stored["CURRENT_INSTRUMENT"], test.flute) << "a sound store replaces a bad one";
        EXPECT_EQ(stored["CURRENT_NAMING_PROPERTY"], test.convention);
    }
    for (const char* warning :
         {"stored LISTEN_REFERENCE_PITCH \"abc\" is not a reference pitch",
          "stored VERSION_3D 7 is neither", "stored CURRENT_NAMING_PROPERTY 1.5"}) {
        EXPECT_NE(errors.find(warning), std::string::npos) << warning << "\n" << errors;
    }
    const json stored = StoredPrefs();
    EXPECT_EQ(stored["LISTEN_REFERENCE_PITCH"], 440)
        << "what the app used replaces what it refused";
    EXPECT_EQ(stored["VERSION_3D"], 0);
    EXPECT_EQ(stored["UNREAD"], "x");
}

// ---- notes and variants ----------------------------------------------------------------------

TEST_F(MainScreenTest, StepsWrapFromTheLastNoteToTheFirstAndBackEachPlayingTheNewNote) {
    Run("main_steps.txt");
    const size_t last = content.Flute(0)["notes"].size() - 1;
    ASSERT_GT(content.Note(0, last)["noteVariants"].size(), 1u) << "the script needs two";

    const std::pair<const char*, size_t> steps[] = {{"last.json", last},
                                                    {"first.json", 0},
                                                    {"wrapped_down.json", last},
                                                    {"one_below.json", last - 1}};
    for (const auto& [file, note] : steps) {
        SCOPED_TRACE(file);
        const Dump dump = Read(file);
        ExpectShows(dump, 0, note, 0, 0);
        EXPECT_EQ(dump.PlayingClips(), std::vector<std::string>{content.Clip(0, note)});
        EXPECT_TRUE(dump.PlayShowsStop());
    }
    // The second fingering of the last note does not carry over to the first note.
    EXPECT_EQ(Read("last_variant.json").VariantIndex(), 1);
}

TEST_F(MainScreenTest, HoldingUpStepsSilentlyEveryRepeatAndTheReleasePlaysOneMoreStep) {
    Run("main_hold.txt");
    ExpectShows(Read("start.json"), 0, SWITCH_NOTE, 0, 0);

    // 0.7 s held: two repeats, nothing sounding.
    const Dump held = Read("held.json");
    ExpectShows(held, 0, SWITCH_NOTE + 2, 0, 0);
    EXPECT_TRUE(held.PlayingClips().empty());
    EXPECT_FALSE(held.PlayShowsStop());

    // The release on the button is a click: one more step, and that note plays.
    const Dump released = Read("released.json");
    ExpectShows(released, 0, SWITCH_NOTE + 3, 0, 0);
    EXPECT_EQ(released.PlayingClips(), std::vector<std::string>{content.Clip(0, SWITCH_NOTE + 3)});
    EXPECT_TRUE(released.PlayShowsStop());

    // A one-second hold: three silent repeats, then the click's played step.
    const Dump longHold = Read("long_hold.json");
    ExpectShows(longHold, 0, SWITCH_NOTE + 7, 0, 0);
    EXPECT_EQ(longHold.PlayingClips(), std::vector<std::string>{content.Clip(0, SWITCH_NOTE + 7)});
}

TEST_F(MainScreenTest, VariantsStepBothWaysWithWrapAndTheLabelHidesForASingleFingering) {
    ASSERT_EQ(content.Note(0, SWITCH_NOTE)["noteVariants"].size(), 2u);
    ASSERT_EQ(content.Note(0, SWITCH_NOTE + 1)["noteVariants"].size(), 1u);
    Run("main_variants.txt");

    const std::pair<const char*, int> shown[] = {
        {"variant_a.json", 0}, {"variant_b.json", 1}, {"variant_c.json", 0}, {"variant_d.json", 1}};
    for (const auto& [file, variant] : shown) {
        SCOPED_TRACE(file);
        const Dump dump = Read(file);
        ExpectShows(dump, 0, SWITCH_NOTE, variant, 0);
        EXPECT_TRUE(dump.Active("VariantsPanel"));
        EXPECT_EQ(dump.Text("TxtVariant"), content.Phrase("Variant") + std::to_string(variant + 1));
        EXPECT_TRUE(dump.PlayingClips().empty()) << "changing the fingering plays nothing";
    }
    const Dump single = Read("single.json");
    ExpectShows(single, 0, SWITCH_NOTE + 1, 0, 0);
    EXPECT_FALSE(single.Active("VariantsPanel"));
}

// ---- the two pickers -------------------------------------------------------------------------

TEST_F(MainScreenTest, ChoosingANamingKeepsTheNoteAndFingeringAndRenamesTextAndKeys) {
    Run("main_naming.txt");
    const Dump open = Read("page_open.json");
    EXPECT_TRUE(open.Active("NamingPage"));
    EXPECT_EQ(open.Text("NamingListParent/NamingEntry/Label"),
              content.Phrase(content.ConventionName(0)));

    const Dump switched = Read("switched.json");
    ASSERT_EQ(content.Phrase(content.ConventionName(1)), "Scientific (C4 D4)") << "the script";
    ExpectShows(switched, 0, SWITCH_NOTE, 1, 1);
    EXPECT_FALSE(switched.Active("NamingPage"));
    EXPECT_EQ(switched.Component("MainSceneController", "OutputController")["isNamingPageActive"],
              false);
    for (const json& note : content.Flute(0)["notes"]) {
        const std::string name = note["name"];
        EXPECT_EQ(switched.Text("Key " + name + "/Label"), content.Name(1, name)) << name;
        EXPECT_NE(switched.Text("Key " + name + "/Label"), content.Name(0, name)) << name;
    }
    std::vector<bool> secondOn = switched.EntriesOn("NamingListParent");
    ASSERT_GT(secondOn.size(), 1u);
    EXPECT_FALSE(secondOn[0]);
    EXPECT_TRUE(secondOn[1]);
    EXPECT_TRUE(switched.PlayingClips().empty());
    EXPECT_EQ(StoredPrefs()["CURRENT_NAMING_PROPERTY"], 1);
    EXPECT_EQ(StoredPrefs()["CURRENT_INSTRUMENT"], 0);
}

TEST_F(MainScreenTest, ATapOnTheChosenInstrumentChoosesItAgainAndClosesThePage) {
    ASSERT_EQ(content.Phrase(content.Flute(0)["fullName"]), "Soprano recorder, baroque fingering")
        << "the script taps this label";
    Run("main_reselect.txt");
    const Dump open = Read("open.json");
    EXPECT_TRUE(open.Active("FingeringPage"));
    ExpectShows(open, 0, SWITCH_NOTE + 1, 0, 0);

    const Dump again = Read("reselected.json");
    EXPECT_FALSE(again.Active("FingeringPage"));
    ExpectShows(again, 0, SWITCH_NOTE, 0, 0);
    std::vector<bool> on(content.FluteCount(), false);
    on[0] = true;
    EXPECT_EQ(again.EntriesOn("FlutesFingeringListParent"), on) << "it stays on";
}

TEST_F(MainScreenTest, ChoosingAnInstrumentRebuildsTheScreenAndIsRestoredOnTheNextStart) {
    constexpr size_t ALTO = 2;
    ASSERT_EQ(content.Phrase(content.Flute(ALTO)["fullName"]), "Alto recorder, baroque fingering")
        << "the script taps this label";
    std::set<std::string> altoKeys;
    for (const json& note : content.Flute(ALTO)["notes"]) {
        altoKeys.insert("Key " + note["name"].get<std::string>());
    }

    Run("main_instrument.txt");
    EXPECT_TRUE(Read("page_open.json").Active("FingeringPage"));
    const Dump switched = Read("switched.json");
    ExpectShows(switched, ALTO, SWITCH_NOTE, 0, 0);
    EXPECT_FALSE(switched.Active("FingeringPage"));
    EXPECT_EQ(switched.Text("TxnNotesType"), content.Phrase(content.Flute(ALTO)["name"]));
    const auto keys = switched.NamesStartingWith("Key ");
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), altoKeys);
    EXPECT_EQ(keys.size(), altoKeys.size());
    EXPECT_EQ(StoredPrefs()["CURRENT_INSTRUMENT"], ALTO);

    Run("main_start.txt");
    const Dump restarted = Read("start.json");
    ExpectShows(restarted, ALTO, SWITCH_NOTE, 0, 0);
    EXPECT_EQ(restarted.Text("TxnNotesType"), content.Phrase(content.Flute(ALTO)["name"]));
    std::vector<bool> on(content.FluteCount(), false);
    on[ALTO] = true;
    EXPECT_EQ(restarted.EntriesOn("FlutesFingeringListParent"), on);
    const auto restartedKeys = restarted.NamesStartingWith("Key ");
    EXPECT_EQ(std::set<std::string>(restartedKeys.begin(), restartedKeys.end()), altoKeys);
}

// ---- what the chart tells besides the holes ----------------------------------------------------

/// Whether the dump's chart draws hole `hole` as a key, checked on its look and its picture.
bool DrawnAsKey(const Dump& dump, int hole) {
    const std::string name = "Hole" + std::to_string(hole);
    const bool keyed = dump.Component(name, "HoleLook")["keyed"];
    const std::string ring = dump.Sprite(name + "/Ring");
    EXPECT_EQ(ring.rfind(keyed ? "key_" : "hole_", 0), 0u) << name << " shows " << ring;
    return keyed;
}

/// Whether the shown staff note carries the octave mark on its clef.
bool ShowsOttava(const Dump& dump, size_t flute, size_t note) {
    const std::string staffNote = content.Note(flute, note)["staffNoteName"];
    return dump.Active("StaffNotesParent/" + staffNote + "/Ottava");
}

TEST_F(MainScreenTest, TheChartShowsKeysTheClosedBellAndTheOctaveMarkWhereTheInstrumentHasThem) {
    constexpr size_t SOPRANO = 0;
    constexpr size_t TENOR = 4;
    constexpr size_t BASS = 5;
    constexpr size_t SOPRANO_CS7 = SWITCH_NOTE + 12;
    ASSERT_EQ(content.Note(SOPRANO, SOPRANO_CS7)["name"], "C#7");
    ASSERT_TRUE(content.Note(SOPRANO, SOPRANO_CS7)["noteVariants"][0]["bellClosed"]);
    ASSERT_EQ(content.Flute(TENOR)["name"], "TenorBaroque");
    ASSERT_EQ(content.Flute(BASS)["name"], "BassBaroque");
    Run("main_truthful.txt");

    const Dump soprano = Read("soprano.json");
    EXPECT_FALSE(soprano.Active("BellCover"));
    EXPECT_TRUE(ShowsOttava(soprano, SOPRANO, SWITCH_NOTE)) << "written an octave below";

    const Dump bell = Read("bell.json");
    ExpectShows(bell, SOPRANO, SOPRANO_CS7, 0, 0);
    EXPECT_TRUE(bell.Active("RectFlute/BtnFlute/Body/BellCover"));
    const Dump bellOpen = Read("bell_open.json");
    ExpectShows(bellOpen, SOPRANO, SOPRANO_CS7, 1, 0);
    EXPECT_FALSE(bellOpen.Active("BellCover")) << "the second fingering leaves the bell open";

    // No soprano hole is a key; the tenor's lowest is a double key, the bass's two lowest are.
    const Dump tenor = Read("tenor.json");
    const Dump bass = Read("bass.json");
    const std::pair<const Dump*, std::vector<int>> keyed[] = {
        {&soprano, {}}, {&tenor, {7}}, {&bass, {6, 7}}};
    for (const auto& [dump, expected] : keyed) {
        std::vector<int> drawn;
        for (int hole = 0; hole < HOLE_COUNT; ++hole) {
            if (DrawnAsKey(*dump, hole)) {
                drawn.push_back(hole);
            }
        }
        EXPECT_EQ(drawn, expected) << dump->CurrentNote();
    }
    EXPECT_EQ(tenor.Sprite("Hole7/Cover/HalfCover"), "key_double_half");
    EXPECT_EQ(bass.Sprite("Hole6/Cover/FullCover"), "key_double_closed");

    ExpectShows(tenor, TENOR, SWITCH_NOTE, 0, 0);
    EXPECT_FALSE(ShowsOttava(tenor, TENOR, SWITCH_NOTE)) << "the tenor is written at pitch";
    ExpectShows(bass, BASS, SWITCH_NOTE, 0, 0);
    EXPECT_TRUE(ShowsOttava(bass, BASS, SWITCH_NOTE));
}

// ---- sound -----------------------------------------------------------------------------------

TEST_F(MainScreenTest, PlayButtonShowsStopForTheClipsLengthThenPlayAndStopsASoundingNote) {
    Run("main_play.txt");
    const Dump tapped = Read("tapped.json");
    EXPECT_TRUE(tapped.PlayShowsStop());
    EXPECT_EQ(tapped.PlayingClips(), std::vector<std::string>{content.Clip(0, SWITCH_NOTE)});

    // The click came with the release, one frame before this dump.
    const double played = tapped.Time() - FRAME;
    bool sawLateStop = false;
    bool sawEarlyPlay = false;
    for (const char* file : {"near_end_1.json", "near_end_2.json", "near_end_3.json",
                             "near_end_4.json", "near_end_5.json"}) {
        const Dump dump = Read(file);
        const double elapsed = dump.Time() - played;
        SCOPED_TRACE(std::string(file) + " " + std::to_string(elapsed) + " s after the play");
        // The reset runs in the first frame at which the clip's length has passed, so its
        // picture shows from the frame after.
        const bool reset = elapsed > CLIP_SECONDS + FRAME / 2;
        EXPECT_EQ(dump.PlayShowsStop(), !reset);
        sawLateStop |= !reset && elapsed > CLIP_SECONDS - FRAME / 2;
        sawEarlyPlay |= reset && elapsed < CLIP_SECONDS + FRAME * 1.5;
    }
    EXPECT_TRUE(sawLateStop && sawEarlyPlay) << "the dumps must straddle the reset frame";

    const Dump after = Read("long_after.json");
    EXPECT_FALSE(after.PlayShowsStop());
    EXPECT_TRUE(after.PlayingClips().empty());

    const Dump again = Read("again.json");
    EXPECT_TRUE(again.PlayShowsStop()) << "an ended note plays again";
    EXPECT_EQ(again.PlayingClips().size(), 1u);

    const Dump stopped = Read("stopped.json");
    EXPECT_FALSE(stopped.PlayShowsStop()) << "a sounding note stops at once";
    EXPECT_TRUE(stopped.PlayingClips().empty());
}

// ---- the piano -------------------------------------------------------------------------------

TEST_F(MainScreenTest, PressingAPianoKeySelectsTintsAndPlaysItsNoteAndReleasingStopsIt) {
    Run("main_piano.txt");
    const Dump shown = Read("shown.json");
    EXPECT_TRUE(shown.Active("Piano"));
    EXPECT_TRUE(shown.Active("Key C6"));
    const json released = shown.Component("Key C6", "Image")["color"];

    const Dump pressed = Read("pressed.json");
    EXPECT_EQ(pressed.CurrentNote(), "C6");
    EXPECT_EQ(pressed.VariantIndex(), 0);
    EXPECT_EQ(pressed.Text("TxtCurrentNote"), content.Shown(0, "C6"));
    EXPECT_NE(pressed.Component("Key C6", "Image")["color"], released) << "tinted while held";
    EXPECT_EQ(pressed.Component("Key D6", "Image")["color"], released);
    ASSERT_EQ(pressed.PlayingClips().size(), 1u);
    EXPECT_TRUE(pressed.PlayShowsStop());

    const Dump up = Read("released.json");
    EXPECT_EQ(up.CurrentNote(), "C6");
    EXPECT_EQ(up.Component("Key C6", "Image")["color"], released);
    EXPECT_TRUE(up.PlayingClips().empty()) << "the release cuts the sound";
    EXPECT_FALSE(up.PlayShowsStop());
}

/// Checks that every key of the dump has the given width, and every black key the offset.
void ExpectKeySizes(const Dump& dump, double white, double black, double blackX) {
    int whites = 0;
    int blacks = 0;
    for (const std::string& name : dump.NamesStartingWith("Key ")) {
        SCOPED_TRACE(name);
        const json& rect = dump.Rect(name);
        if (name.find('#') == std::string::npos) {
            ++whites;
            EXPECT_NEAR(rect["sizeDelta"][0].get<double>(), white, SIZE_TOLERANCE);
        } else {
            ++blacks;
            EXPECT_NEAR(rect["sizeDelta"][0].get<double>(), black, SIZE_TOLERANCE);
            EXPECT_NEAR(rect["anchoredPosition"][0].get<double>(), blackX, SIZE_TOLERANCE);
        }
    }
    EXPECT_GT(whites, 0);
    EXPECT_GT(blacks, 0);
}

TEST_F(MainScreenTest, PlusAndMinusResizeKeysWithinTheLimitsAndARebuiltKeyboardKeepsTheSize) {
    Run("main_resize.txt");
    // The offset of a black key spans its range in as many steps as the white width does.
    const double blackXStep =
        (MAX_BLACK_X - MIN_BLACK_X) / std::round((MAX_WHITE - MIN_WHITE) / WHITE_STEP);
    {
        SCOPED_TRACE("normal");
        ExpectKeySizes(Read("normal.json"), NORMAL_WHITE, NORMAL_BLACK, MIN_BLACK_X);
    }
    {
        SCOPED_TRACE("one step wider");
        ExpectKeySizes(Read("wider.json"), NORMAL_WHITE + WHITE_STEP, NORMAL_BLACK + BLACK_STEP,
                       MIN_BLACK_X + blackXStep);
    }
    {
        SCOPED_TRACE("widest");
        ExpectKeySizes(Read("widest.json"), MAX_WHITE, MAX_BLACK, MAX_BLACK_X);
    }
    {
        SCOPED_TRACE("narrowest");
        ExpectKeySizes(Read("narrowest.json"), MIN_WHITE, MIN_BLACK, MIN_BLACK_X);
    }
    const double white = MIN_WHITE + WHITE_STEP;
    const double black = MIN_BLACK + BLACK_STEP;
    const double blackX = MIN_BLACK_X + blackXStep;
    {
        SCOPED_TRACE("one step up from the narrowest");
        ExpectKeySizes(Read("chosen.json"), white, black, blackX);
    }
    const Dump rebuilt = Read("rebuilt.json");
    ASSERT_EQ(rebuilt.Controller()["currentFlute"], content.Flute(2)["name"]);
    SCOPED_TRACE("rebuilt for another instrument");
    ExpectKeySizes(rebuilt, white, black, blackX);
}

// ---- scrolling the piano ---------------------------------------------------------------------

constexpr double WINDOW_WIDTH = 540.0;

TEST_F(MainScreenTest, DraggingTheRowReachesBothEndsAndOnlyTheKeyUnderThePressSounds) {
    const size_t last = content.Flute(0)["notes"].size() - 1;
    const std::string lowest = "Key " + content.NoteName(0, 0);
    const std::string highest = "Key " + content.NoteName(0, last);
    ASSERT_EQ(lowest, "Key C5") << "the script presses it";
    ASSERT_EQ(highest, "Key D7");
    ASSERT_EQ(content.NoteName(0, 5), "F5") << "the script drags on it";
    Run("main_drag.txt");

    const Dump shown = Read("shown.json");
    EXPECT_FALSE(shown.FullyInWindow(lowest, WINDOW_WIDTH)) << "the row is wider than the window";
    EXPECT_FALSE(shown.FullyInWindow(highest, WINDOW_WIDTH));

    // Dragged by the grip: the row stops with its first key at the left edge; nothing sounds.
    const Dump low = Read("low_end.json");
    EXPECT_NEAR(low.Edges(lowest).first, 0.0, 1.0) << "clamped at the low end";
    EXPECT_EQ(low.CurrentNote(), content.NoteName(0, SWITCH_NOTE));
    EXPECT_TRUE(low.PressedKeys().empty());
    EXPECT_TRUE(low.PlayingClips().empty());

    const Dump lowPressed = Read("low_pressed.json");
    EXPECT_EQ(lowPressed.CurrentNote(), content.NoteName(0, 0));
    EXPECT_EQ(lowPressed.PressedKeys(), std::vector<std::string>{lowest});
    EXPECT_EQ(lowPressed.PlayingClips(), std::vector<std::string>{content.Clip(0, 0)});
    EXPECT_EQ(lowPressed.MarkedKeys(), std::vector<std::string>{lowest});

    // Dragged on the keys: the key under the press sounds, the keys crossed do not.
    const Dump dragging = Read("dragging.json");
    EXPECT_TRUE(dragging.Keyboard()["dragging"].get<bool>());
    EXPECT_EQ(dragging.CurrentNote(), "F5");
    EXPECT_EQ(dragging.PressedKeys(), std::vector<std::string>{"Key F5"});
    EXPECT_EQ(dragging.PlayingClips(), std::vector<std::string>{content.Clip(0, 5)});

    const Dump high = Read("high_end.json");
    EXPECT_NEAR(high.Edges(highest).second, WINDOW_WIDTH, 1.0) << "clamped at the high end";
    EXPECT_EQ(high.CurrentNote(), "F5");
    EXPECT_TRUE(high.PressedKeys().empty());

    const Dump highPressed = Read("high_pressed.json");
    EXPECT_EQ(highPressed.CurrentNote(), content.NoteName(0, last));
    EXPECT_EQ(highPressed.PressedKeys(), std::vector<std::string>{highest});
    EXPECT_EQ(highPressed.MarkedKeys(), std::vector<std::string>{highest});
}

TEST_F(MainScreenTest, StepsToTheFirstNoteBringItsKeyIntoViewWithTheMarker) {
    const std::string first = "Key " + content.NoteName(0, 0);
    Run("main_reveal.txt");
    EXPECT_EQ(Read("shown.json").MarkedKeys(),
              std::vector<std::string>{"Key " + content.NoteName(0, SWITCH_NOTE)});
    const Dump high = Read("high_end.json");
    EXPECT_FALSE(high.FullyInWindow(first, WINDOW_WIDTH));

    const Dump stepped = Read("first_note.json");
    ExpectShows(stepped, 0, 0, 0, 0);
    EXPECT_TRUE(stepped.FullyInWindow(first, WINDOW_WIDTH));
    EXPECT_EQ(stepped.MarkedKeys(), std::vector<std::string>{first});
}

// ---- desktop keys and pages ------------------------------------------------------------------

TEST_F(MainScreenTest, DesktopKeysStepPlayResizeAndOpenPagesAndEscapeClosesBeforeItQuits) {
    const size_t last = content.Flute(0)["notes"].size() - 1;
    ASSERT_EQ(last, SWITCH_NOTE + 13) << "two Page Ups reach the end, the second clamped";
    Run("main_keys.txt");

    const std::pair<const char*, size_t> played[] = {{"up.json", SWITCH_NOTE + 1},
                                                     {"down.json", SWITCH_NOTE},
                                                     {"page_up.json", SWITCH_NOTE + 12},
                                                     {"page_up_clamped.json", last},
                                                     {"page_down_clamped.json", 0}};
    for (const auto& [file, note] : played) {
        SCOPED_TRACE(file);
        const Dump dump = Read(file);
        ExpectShows(dump, 0, note, 0, 0);
        EXPECT_EQ(dump.PlayingClips().back(), content.Clip(0, note)) << "played as the arrows do";
    }
    ExpectShows(Read("right.json"), 0, SWITCH_NOTE, 1, 0);
    ExpectShows(Read("left.json"), 0, SWITCH_NOTE, 0, 0);

    EXPECT_TRUE(Read("space.json").PlayShowsStop());
    EXPECT_EQ(Read("space.json").PlayingClips(),
              std::vector<std::string>{content.Clip(0, SWITCH_NOTE)});
    EXPECT_FALSE(Read("return.json").PlayShowsStop());
    EXPECT_TRUE(Read("return.json").PlayingClips().empty());

    EXPECT_TRUE(Read("piano.json").Active("Piano"));
    const auto whiteWidth = [](const Dump& dump) {
        return dump.Rect("Key " + content.NoteName(0, 0))["sizeDelta"][0].get<double>();
    };
    EXPECT_NEAR(whiteWidth(Read("wider.json")), NORMAL_WHITE + WHITE_STEP, SIZE_TOLERANCE);
    EXPECT_NEAR(whiteWidth(Read("narrower.json")), NORMAL_WHITE, SIZE_TOLERANCE);

    const Dump instruments = Read("instrument_page.json");
    EXPECT_FALSE(instruments.Active("Piano"));
    EXPECT_TRUE(instruments.Active("FingeringPage"));
    EXPECT_EQ(Read("up_under_page.json").CurrentNote(), content.NoteName(0, 0))
        << "the arrows' buttons are under the page";
    const Dump names = Read("naming_page.json");
    EXPECT_TRUE(names.Active("NamingPage"));
    EXPECT_FALSE(names.Active("FingeringPage"));

    const Dump escaped = Read("escaped.json");
    EXPECT_FALSE(escaped.Active("NamingPage"));
    EXPECT_FALSE(escaped.Active("FingeringPage"));
    EXPECT_EQ(escaped.Component("MainSceneController", "OutputController")["isNamingPageActive"],
              false);
    EXPECT_FALSE(fs::exists(folder / "after_quit.json")) << "Escape on the bare screen quits";
}

TEST_F(MainScreenTest, ATapOnThePagesBackdropClosesItAndReachesNothingBelow) {
    Run("main_backdrop.txt");
    const Dump open = Read("open.json");
    EXPECT_TRUE(open.Active("FingeringPage"));
    // The app's mark rides on the staff card, drawn before the pages, so a page dims it with
    // everything else.
    ASSERT_TRUE(open.Find("BtnPlayStaff/LogoFrame/AppLogo"));
    const auto order = open.CanvasChildren();
    const auto at = [&order](const char* name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    EXPECT_LT(at("BtnPlayStaff"), at("FingeringPage"));
    EXPECT_LT(at("BtnPlayStaff"), at("NamingPage"));

    EXPECT_TRUE(Read("card_tapped.json").Active("FingeringPage")) << "a tap on the card";
    const Dump closed = Read("closed.json");
    EXPECT_FALSE(closed.Active("FingeringPage"));
    EXPECT_EQ(closed.Component("MainSceneController", "OutputController")["isFingeringPageActive"],
              false);
    EXPECT_TRUE(closed.PlayingClips().empty()) << "the staff under the backdrop did not play";
    EXPECT_FALSE(Read("naming_closed.json").Active("NamingPage"));
}

// ---- the rate prompt -------------------------------------------------------------------------

TEST_F(MainScreenTest, TheRatePromptIsAskedTenSecondsAfterStartInTheLanguageOfTheStart) {
    constexpr const char* GERMAN = "German";
    // Statistics that meet the prompt's conditions: many starts, installed long ago.
    WriteText(folder / "rate_prompt.json",
              R"({"launchCount": 9, "firstLaunchTime": 1, "lastLaunchTime": 1})");
    Run("main_rate.txt", GERMAN);

    bool sawBefore = false;
    bool sawAfter = false;
    for (int i = 0; i <= 12; ++i) {
        const std::string file =
            "rate_" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".json";
        const Dump dump = Read(file);
        const double elapsed = dump.Time() - dump.Controller()["startTime"].get<double>();
        SCOPED_TRACE(file + ": " + std::to_string(elapsed) + " s after the scene start");
        const bool open = dump.Component("RateDialog", "RateDialog")["open"];
        if (elapsed < 10.0 - FRAME / 2) {
            EXPECT_FALSE(open);
            sawBefore = true;
        } else if (elapsed > 10.0 + FRAME * 1.5) {
            EXPECT_TRUE(open);
            sawAfter = true;
            EXPECT_EQ(dump.Text("RateDialog/Card/Title"), content.Phrase("RateBox title", GERMAN));
            EXPECT_EQ(dump.Text("BtnPostpone/Label"),
                      content.Phrase("RateBox postponeButton", GERMAN));
            const json& box = dump.Component("RateBox", "RateBox");
            EXPECT_EQ(box["message"], content.Phrase("RateBox message", GERMAN));
            EXPECT_EQ(box["rejectButton"], content.Phrase("RateBox rejectButton", GERMAN));
        }
    }
    EXPECT_TRUE(sawBefore && sawAfter) << "the dumps must straddle the 10 s";

    EXPECT_FALSE(Read("escaped.json").Component("RateDialog", "RateDialog")["open"]);
    EXPECT_TRUE(SceneDumpFile::ReadJson(folder / "rate_prompt.json").contains("postponedAt"))
        << "Escape answers \"later\"";
}

// ---- display kinds ---------------------------------------------------------------------------

TEST_F(MainScreenTest, TappingTheInstrumentTurnsTheChartAndTheNextTapTurnsItBack) {
    Run("main_display.txt");
    const auto turn = [](const Dump& dump, const char* name) {
        const json& rect = dump.Rect(name);
        return std::make_pair(rect["pivot"][0].get<double>(),
                              std::fmod(rect["localEulerAngles"][2].get<double>() + 360.0, 360.0));
    };
    const std::pair<double, double> normal{1.0, 180.0};
    const std::pair<double, double> rotated{0.0, 0.0};
    const std::pair<const char*, std::pair<double, double>> cases[] = {
        {"normal.json", normal},
        {"turned.json", rotated},
        {"back.json", normal},
        {"photo_turned.json", rotated}};
    for (const auto& [file, expected] : cases) {
        SCOPED_TRACE(file);
        const Dump dump = Read(file);
        for (const char* name : {"RectFlute", "BtnImgPhoto"}) {
            const auto [pivot, degrees] = turn(dump, name);
            EXPECT_DOUBLE_EQ(pivot, expected.first) << name;
            EXPECT_NEAR(degrees, expected.second, 0.01) << name;
        }
        EXPECT_EQ(dump.Component("MainSceneController", "OutputController")["displayMode"],
                  expected == normal ? "Normal" : "Rotated");
        ExpectShows(dump, 0, SWITCH_NOTE, 0, 0);
    }
}

// ---- the 3D version ---------------------------------------------------------------------------

/// The hole string of the fingering the dump shows.
std::string ShownHoleString(const Dump& dump) {
    const ShippedContent& content = ShippedContent::Get();
    for (size_t f = 0; f < content.FluteCount(); ++f) {
        if (content.Flute(f)["name"] != dump.Controller()["currentFlute"]) {
            continue;
        }
        for (const json& note : content.Flute(f)["notes"]) {
            if (note["name"] == dump.CurrentNote()) {
                return note["noteVariants"].at(dump.VariantIndex())["holesIndexes"];
            }
        }
    }
    throw std::runtime_error("no note " + dump.CurrentNote());
}

/// The model's holes drawn closed or half-closed, as a hole string in number order.
std::string ModelHoles(const Dump& dump) {
    std::string drawn;
    for (int i = 0; i < HOLE_COUNT; ++i) {
        const std::string hole = "Recorder/Hole" + std::to_string(i);
        const bool half = dump.Active(hole + "/Cover/HalfCover");
        if (half || dump.Active(hole + "/Cover/FullCover")) {
            drawn.append(drawn.empty() ? "" : " ")
                .append(std::to_string(i))
                .append(half ? "h" : "");
        }
    }
    return drawn;
}

TEST_F(MainScreenTest, The3dVersionReplacesTheChartAndItsPosesAndCoversFollowEveryFingering) {
    Run("main3d_steps.txt", LANGUAGE, {"--3d"});
    const Dump start = Read("start.json");
    EXPECT_TRUE(start.Component("Manager3dVersion", "Manager3dVersion")["Is3D"].get<bool>());
    for (const char* hidden : {"TopBar 2D", "BtnFlute", "BtnImgPhoto", "BackgroundLeft"}) {
        EXPECT_FALSE(start.Active(hidden)) << hidden;
    }
    EXPECT_TRUE(start.Active("TopBar 3D"));
    EXPECT_EQ(start.CanvasChildren().front(), "ButtonPanorama");
    EXPECT_TRUE(start.Active("TextPositionCamera3D"));
    const json& placed = start.Component("3DInstrument", "Transform");
    EXPECT_EQ(placed["localPosition"], json::array({0.0, 0.0, 0.0}));
    EXPECT_EQ(placed["localScale"], json::array({1.0, 1.0, 1.0}));
    for (const char* file : {"start.json", "up1.json", "up2.json", "up3.json", "variant.json"}) {
        SCOPED_TRACE(file);
        const Dump dump = Read(file);
        const std::string holes = ShownHoleString(dump);
        EXPECT_EQ(dump.Component("HandsRig", "Animator")["state"], holes.empty() ? "None" : holes);
        EXPECT_EQ(ModelHoles(dump), Normalised(holes));
    }
    EXPECT_EQ(Read("variant.json").VariantIndex(), 1);
}

TEST_F(MainScreenTest, PanoramaPressesStepThroughTheViewpointsToFreeAndBackToOne) {
    Run("main3d_panorama.txt", LANGUAGE, {"--3d"});
    const std::vector<std::string> labels = {"II", "III", "IV", "V", "VI", "VII", "Free", "I"};
    std::vector<double> fields;
    for (size_t i = 0; i < labels.size(); ++i) {
        const Dump dump = Read('p' + std::to_string(i + 1) + ".json");
        EXPECT_EQ(dump.Text("TextPositionCamera3D"), labels[i]);
        EXPECT_EQ(dump.Text("TextPositionCamera3DAlt"), labels[i]);
        fields.push_back(dump.Component("Camera3D", "Camera")["fieldOfView"]);
    }
    EXPECT_NE(fields[0], fields[1]) << "viewpoints differ in their field of view";
}

TEST_F(MainScreenTest, TheHandsButtonHidesShowsAndHidesTheHandsAndLogsTheirName) {
    Run("main3d_hands.txt", LANGUAGE, {"--3d"});
    std::vector<bool> drawn;
    for (const char* file : {"h1.json", "h2.json", "h3.json"}) {
        drawn.push_back(Read(file).Component("Hands", "MeshRenderer")["enabled"]);
    }
    EXPECT_EQ(drawn, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(Read("h3.json").Active("Recorder"));
    size_t logged = 0;
    for (size_t at = errors.find("info: Hands\n"); at != std::string::npos;
         at = errors.find("info: Hands\n", at + 1)) {
        ++logged;
    }
    EXPECT_EQ(logged, 3u);
}

TEST_F(MainScreenTest, TheFreeCameraZoomsWithTwoFingersAndADoubleTapReturnsToOne) {
    Run("main3d_free.txt", LANGUAGE, {"--3d"});
    const auto camera = [](const Dump& dump) {
        return dump.Component("Camera3D", "ControlCamera");
    };
    const Dump free = Read("free.json");
    EXPECT_EQ(free.Text("TextPositionCamera3D"), "Free");
    const Dump zoomed = Read("zoomed.json");
    EXPECT_TRUE(camera(zoomed)["isCameraFree"].get<bool>());
    EXPECT_LT(zoomed.Component("Camera3D", "Camera")["fieldOfView"].get<double>(),
              free.Component("Camera3D", "Camera")["fieldOfView"].get<double>());
    EXPECT_EQ(Read("pressed.json").Text("TextPositionCamera3D"), "Free")
        << "the panorama button rests while the camera is free";
    const Dump back = Read("back.json");
    EXPECT_FALSE(camera(back)["isCameraFree"].get<bool>());
    EXPECT_EQ(back.Text("TextPositionCamera3D"), "I");
}

TEST_F(MainScreenTest, WithoutATouchScreenAMouseDragTurnsTheInstrumentAndMovesTheInset) {
    Run("main3d_mouse.txt", LANGUAGE, {"--3d"});
    const auto angles = [](const Dump& dump) {
        return dump.Component("CameraRig", "Transform")["localEulerAngles"];
    };
    const auto inset = [](const Dump& dump) {
        return dump.Component("InsetCamera", "Transform")["localPosition"];
    };
    const Dump free = Read("free.json");
    EXPECT_EQ(free.Text("TextPositionCamera3D"), "Free") << "taps still reach the buttons";
    const Dump turned = Read("turned.json");
    EXPECT_TRUE(turned.Component("Camera3D", "ControlCamera")["isCameraFree"].get<bool>());
    // 60 pixels up at 0.2 degrees a pixel tip it some 12 degrees about x (the sideways part
    // mixes into the angles too).
    const double turnedX =
        std::fmod(angles(turned)[0].get<double>() - angles(free)[0].get<double>() + 360.0, 360.0);
    EXPECT_GT(turnedX, 6.0);
    EXPECT_LT(turnedX, 20.0);
    EXPECT_EQ(inset(turned), inset(free));
    const Dump dragged = Read("inset.json");
    EXPECT_NE(inset(dragged), inset(turned));
    EXPECT_EQ(angles(dragged), angles(turned)) << "the right half is left to the inset";
}

TEST_F(MainScreenTest, OnNarrowNotchedScreensTheTabsStayClearOfTheButtonsAtTheRowsEnds) {
    for (const char* size : {"442x960", "480x960", "540x960"}) {
        for (const std::string version : {"2D", "3D"}) {
            SCOPED_TRACE(std::string(size) + " " + version);
            std::vector<std::string> extra = {"--notched", "--size", size};
            if (version == "3D") {
                extra.insert(extra.begin(), "--3d");
            }
            Run(version == "3D" ? "main3d_start.txt" : "main_start.txt", LANGUAGE, extra);
            const Dump dump = Read("start.json");
            const std::string bar = "TopBar " + version + "/";
            const auto edges = [&](const std::string& name) {
                const json& rect = dump.Rect(bar + name)["screenRect"];
                return std::make_pair(rect[0].get<double>(),
                                      rect[0].get<double>() + rect[2].get<double>());
            };
            EXPECT_LE(edges("BtnVersion " + version).second,
                      edges("BtnFingering " + version).first);
            EXPECT_LT(edges("BtnFingering " + version).second, edges("BtnNaming " + version).first);
            EXPECT_LE(edges("BtnNaming " + version).second, edges("BtnPractice").first);
        }
    }
}

TEST_F(MainScreenTest, TheVersionSwitchKeepsTheNoteAndVariantAndIsStored) {
    Run("main3d_switch.txt");
    const Dump before = Read("before.json");
    for (const char* file : {"in3d.json", "back2d.json"}) {
        SCOPED_TRACE(file);
        const Dump dump = Read(file);
        EXPECT_EQ(dump.CurrentNote(), before.CurrentNote());
        EXPECT_EQ(dump.VariantIndex(), before.VariantIndex());
    }
    EXPECT_TRUE(Read("in3d.json").Active("3DInstrument"));
    EXPECT_FALSE(Read("in3d.json").Active("TopBar 2D"));
    EXPECT_FALSE(Read("back2d.json").Find("3DInstrument"));
    EXPECT_EQ(StoredPrefs()["VERSION_3D"], 0);
    EXPECT_EQ(StoredPrefs()["CURRENT_INSTRUMENT"], 0) << "the old keys stay";
}

TEST_F(MainScreenTest, The3dVersionWorksOnTheWideLayout) {
    Run("main3d_start.txt", LANGUAGE, {"--3d", "--size", "960x540"});
    const Dump dump = Read("start.json");
    EXPECT_TRUE(dump.Active("3DInstrument"));
    EXPECT_FALSE(dump.Active("TopBar 2D"));
    EXPECT_TRUE(dump.Active("ChartArea"));
    EXPECT_TRUE(dump.Active("InsetView"));
    EXPECT_GT(dump.Component("Hands", "MeshRenderer")["triangles"].get<int>(), 5000);
}

}  // namespace
}  // namespace e2e::test
