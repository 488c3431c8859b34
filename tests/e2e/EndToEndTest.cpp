#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "ProgramFolderTest.h"
#include "ProgramRun.h"
#include "SceneDumpFile.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace e2e::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using Outcome = ProgramRun::Outcome;

Outcome RunProgram(const std::vector<std::string>& arguments, const fs::path& folder) {
    return ProgramRun::Run(arguments, folder);
}

const json* FindObject(const json& objects, const std::string& name) {
    for (const json& object : objects) {
        if (object["name"] == name) {
            return &object;
        }
    }
    return nullptr;
}

int CountComponents(const json& object, const std::string& type) {
    int count = 0;
    for (const json& component : object["components"]) {
        count += component["type"] == type;
    }
    return count;
}

/// Number of distinct colours in a PNG (stops counting at 2); -1 when it cannot be read.
int DistinctColours(const fs::path& png, int& width, int& height) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) {
        return -1;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        return -1;
    }
    width = rgba->w;
    height = rgba->h;
    int colours = 1;
    const auto* first = static_cast<const Uint32*>(rgba->pixels);
    for (int y = 0; y < rgba->h && colours < 2; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) +
                                                          y * rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) {
            if (row[x] != *first) {
                colours = 2;
                break;
            }
        }
    }
    SDL_FreeSurface(rgba);
    return colours;
}

/// The pixels of a PNG as RGBA words; empty when it cannot be read.
std::vector<Uint32> Pixels(const fs::path& png) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    SDL_Surface* rgba =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    std::vector<Uint32> pixels;
    for (int y = 0; rgba && y < rgba->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) +
                                                          y * rgba->pitch);
        pixels.insert(pixels.end(), row, row + rgba->w);
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    return pixels;
}

class EndToEndTest : public ProgramFolderTest {
protected:
    Outcome RunScript(const std::string& script) {
        return RunProgram(
            {"--headless", "--resources", FINGERHOLE_RESOURCES, "--prefs",
             (folder / "prefs.json").string(), "--script", fs::path(FINGERHOLE_SCRIPTS) / script},
            folder);
    }
};

TEST_F(EndToEndTest, StartUpHandsOverToTheMainSceneWithTheSurvivingControllers) {
    const Outcome outcome = RunScript("startup.txt");
    ASSERT_EQ(outcome.status, 0) << outcome.errors;

    const json early = SceneDumpFile::ReadJson(folder / "early.json");
    EXPECT_LT(early["time"].get<double>(), 2.0);
    EXPECT_NE(std::find(early["scenes"].begin(), early["scenes"].end(), "InitScene"),
              early["scenes"].end())
        << early["scenes"];

    const json main = SceneDumpFile::ReadJson(folder / "main.json");
    EXPECT_NE(std::find(main["scenes"].begin(), main["scenes"].end(), "MainScene"),
              main["scenes"].end())
        << main["scenes"];
    EXPECT_EQ(std::find(main["scenes"].begin(), main["scenes"].end(), "InitScene"),
              main["scenes"].end());
    const json* audio = FindObject(main["objects"], "(singleton) AudioController");
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(CountComponents(*audio, "AudioController"), 1);
    const json* sources = FindObject((*audio)["children"], "SoursesParent");
    ASSERT_NE(sources, nullptr);
    EXPECT_EQ(CountComponents(*sources, "AudioSource"), 4);
    EXPECT_NE(FindObject(main["objects"], "(singleton) SceneLoader"), nullptr);

    int width = 0;
    int height = 0;
    EXPECT_EQ(DistinctColours(folder / "main.png", width, height), 2)
        << "the screenshot is missing or a single colour";
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);

    std::istringstream lines(outcome.errors);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(line.rfind("info: ", 0) == 0 || line.rfind("warning: ", 0) == 0)
            << "every line names its level; a normal start has no errors: " << line;
    }
}

TEST_F(EndToEndTest, FailedScriptCommandsExitWithTwoAndTheRestStillRuns) {
    const Outcome outcome = RunScript("failing.txt");
    EXPECT_EQ(outcome.status, 2) << outcome.errors;
    EXPECT_TRUE(fs::exists(folder / "after.json"));
    EXPECT_NE(outcome.errors.find("error: script line 2 (bogus): unknown command"),
              std::string::npos)
        << outcome.errors;
    EXPECT_NE(outcome.errors.find("error: script line 3 (tap): no active object named "
                                  "'NoSuchObject'"),
              std::string::npos)
        << outcome.errors;
}

TEST_F(EndToEndTest, EachScreenshotShowsTheScreenWhenItsCommandRuns) {
    // The piano shown by P between two pictures of the screen without it; the commands after a
    // screenshot come in the next frame, so none of them shows in it.
    std::ofstream(folder / "shots.txt") << "wait 3\n"
                                           "screenshot hidden.png\n"
                                           "key P\n"
                                           "wait 1\n"
                                           "screenshot shown.png\n"
                                           "screenshot shown-again.png\n"
                                           "key P\n"
                                           "wait 1\n"
                                           "screenshot hidden-again.png\n"
                                           "screenshot /no-such-folder/lost.png\n"
                                           "key equals\n"
                                           "key =\n"
                                           "dump after.json\n";
    const Outcome outcome =
        RunProgram({"--headless", "--resources", FINGERHOLE_RESOURCES, "--prefs",
                    (folder / "prefs.json").string(), "--script", "shots.txt"},
                   folder);
    EXPECT_EQ(outcome.status, 2) << outcome.errors;
    const std::vector<Uint32> hidden = Pixels(folder / "hidden.png");
    const std::vector<Uint32> shown = Pixels(folder / "shown.png");
    ASSERT_FALSE(hidden.empty());
    EXPECT_TRUE(hidden != shown) << "the piano shows in the second picture only";
    EXPECT_TRUE(shown == Pixels(folder / "shown-again.png")) << "each screenshot its own file";
    EXPECT_TRUE(hidden == Pixels(folder / "hidden-again.png"));
    EXPECT_NE(outcome.errors.find("error: script line 10 (screenshot): screen capture "
                                  "'/no-such-folder/lost.png' failed: cannot open the file"),
              std::string::npos)
        << outcome.errors;
    EXPECT_NE(outcome.errors.find("error: script line 11 (key): no key is named 'equals'"),
              std::string::npos)
        << outcome.errors;
    EXPECT_EQ(outcome.errors.find("script line 12"), std::string::npos) << outcome.errors;
    EXPECT_TRUE(fs::exists(folder / "after.json"));
}

TEST_F(EndToEndTest, EndlessWaitsAreRefusedAndTheScriptEnds) {
    std::ofstream(folder / "endless.txt") << "wait 1e30\nhold BtnUp 1e9\ndump after.json\n";
    const Outcome outcome =
        RunProgram({"--headless", "--resources", FINGERHOLE_RESOURCES, "--prefs",
                    (folder / "prefs.json").string(), "--script", "endless.txt"},
                   folder);
    EXPECT_EQ(outcome.status, 2) << outcome.errors;
    EXPECT_NE(outcome.errors.find("error: script line 1 (wait): wait needs a number of seconds"),
              std::string::npos)
        << outcome.errors;
    EXPECT_TRUE(fs::exists(folder / "after.json"));
}

TEST_F(EndToEndTest, FatalStartUpProblemsExitWithOneAndTheirReason) {
    const std::string missing = (folder / "no-such-folder").string();
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--headless", "--resources", missing},
         "error: resource folder '" + missing + "' not found"},
        {{"--headless", "--resources", FINGERHOLE_RESOURCES, "--script", missing},
         "error: cannot read the script '" + missing + "': there is no such file"},
        {{"--headless", "--resources", FINGERHOLE_RESOURCES, "--script", folder.string()},
         "error: cannot read the script '" + folder.string() + "': it is a folder, not a file"},
        {{"--headless", "--resources", FINGERHOLE_RESOURCES, "--script", "/dev/zero"},
         "error: cannot read the script '/dev/zero': it is not a regular file"},
        {{"--size", "huge"}, "error: --size needs WIDTHxHEIGHT in pixels, not 'huge'"},
    };
    for (const auto& [arguments, reason] : cases) {
        SCOPED_TRACE(reason);
        const Outcome outcome = RunProgram(arguments, folder);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.errors.find(reason), std::string::npos) << outcome.errors;
    }
}

// A damaged or missing catalogue: the app keeps running and says so on screen.
TEST_F(EndToEndTest, RefusedCatalogueShowsAMessageInsteadOfTheScreen) {
    const std::pair<std::string, std::string> cases[] = {
        {"flutes_settings.json", R"({"not": "an array"})"},
        {"naming_conventions.json", ""},
    };
    for (const auto& [file, content] : cases) {
        SCOPED_TRACE(file);
        // A resource folder like the real one, but with its own Json folder.
        const fs::path resources = folder / ("resources-" + file);
        fs::create_directories(resources / "Json");
        for (const auto& entry : fs::directory_iterator(FINGERHOLE_RESOURCES)) {
            if (entry.path().filename() != "Json") {
                fs::create_directory_symlink(entry.path(), resources / entry.path().filename());
            }
        }
        for (const char* name : {"flutes_settings.json", "naming_conventions.json"}) {
            if (name != file) {
                fs::copy_file(fs::path(FINGERHOLE_RESOURCES) / "Json" / name,
                              resources / "Json" / name);
            }
        }
        if (!content.empty()) {
            std::ofstream(resources / "Json" / file) << content;
        }
        std::ofstream(folder / "refused.txt") << "wait 2.6\ndump refused.json\n";
        const Outcome outcome =
            RunProgram({"--headless", "--resources", resources.string(), "--prefs",
                        (folder / "prefs.json").string(), "--script", "refused.txt"},
                       folder);
        EXPECT_EQ(outcome.status, 0) << outcome.errors;
        EXPECT_NE(outcome.errors.find("error: the main screen cannot start"), std::string::npos)
            << outcome.errors;
        // Reported once, although the screen builder and the controller both need the file.
        const std::string refusal = "error: catalogue '";
        const auto first = outcome.errors.find(refusal);
        EXPECT_NE(first, std::string::npos) << outcome.errors;
        EXPECT_EQ(outcome.errors.find(refusal, first + 1), std::string::npos) << outcome.errors;
        const SceneDumpFile dump(folder / "refused.json");
        const json* message = dump.Find("TxtCatalogueError");
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE((*message)["activeInHierarchy"].get<bool>());
        bool shown = false;
        for (const json& component : (*message)["components"]) {
            shown = shown ||
                    (component["type"] == "Text" && !component["text"].get<std::string>().empty());
        }
        EXPECT_TRUE(shown);
    }
}

// A store nested far deeper than anything the app writes: the start goes on, the stored choice
// holds, and the store is written back with its scalar values alone.
TEST_F(EndToEndTest, ADeeplyNestedStoreKeepsItsChoicesAndStartsEveryTime) {
    const std::size_t depth = 100000;
    const fs::path prefs = folder / "prefs.json";
    std::ofstream(prefs) << R"({"CURRENT_INSTRUMENT": 1, "x": )" << std::string(depth, '[')
                         << std::string(depth, ']') << "}";
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        const Outcome outcome = RunProgram({"--headless", "--resources", FINGERHOLE_RESOURCES,
                                            "--prefs", prefs.string(), "--seconds", "2.5"},
                                           folder);
        EXPECT_EQ(outcome.status, 0) << outcome.errors.substr(0, 2000);
        EXPECT_EQ(outcome.errors.find("left out 1 value(s)") != std::string::npos, start == 0)
            << outcome.errors.substr(0, 2000);
        EXPECT_EQ(SceneDumpFile::ReadJson(prefs).value("CURRENT_INSTRUMENT", -1), 1);
        EXPECT_FALSE(SceneDumpFile::ReadJson(prefs).contains("x"));
    }
}

TEST_F(EndToEndTest, TimedRunWithoutAScriptEndsNormally) {
    const Outcome outcome =
        RunProgram({"--headless", "--resources", FINGERHOLE_RESOURCES, "--prefs",
                    (folder / "prefs.json").string(), "--seconds", "2.5"},
                   folder);
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
}

}  // namespace
}  // namespace e2e::test
