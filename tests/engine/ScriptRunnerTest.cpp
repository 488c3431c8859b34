#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/automation/SceneDump.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/EngineFixture.h"
#include "tests/utility/TempFolder.h"

namespace engine::test {
namespace {

/// What the primary pointer did in one frame.
struct PointerFrame {
    bool down = false;
    bool up = false;
    bool held = false;
    glm::vec2 position{0.0f};
};

class ScriptRunnerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneObject* canvas = SceneObject::Create("Canvas", nullptr, true);
        canvas->AddComponent<Canvas>();
        SceneObject::Create("BtnUp", canvas, true)
            ->GetRectTransform()
            ->Place({0.5f, 0.5f}, {100, 200}, {200, 100});  // centre at window (640, 760)
        SceneObject* label = SceneObject::Create("Label", canvas, true);
        label->GetRectTransform()->Place({0, 1}, {100, -100}, {100, 100});  // centre (100, 100)
        label->AddComponent<Text>()->text = "Play";
        SceneObject::Create("NotUi");
    }

    /// Runs frames as the main loop does (script before the scenes) until the script ends.
    std::vector<PointerFrame> Play(const std::string& script, int maxFrames = 1000) {
        runner.LoadText(script);
        std::vector<PointerFrame> frames;
        for (int i = 0; i < maxFrames && !Application::QuitRequested(); ++i) {
            Input::BeginFrame();
            Time::Advance(STEP);
            runner.Step();
            frames.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0),
                              Input::GetMouseButton(0), Input::MousePosition()});
            SceneManager::RunFrame();
        }
        return frames;
    }

    ScriptRunner runner;
    TempFolder temp;
    std::filesystem::path dumpFile = temp.Path() / "dump.json";
};

TEST_F(ScriptRunnerTest, CommandsThatCannotBeCarriedOutAreCountedOnceAndTheRestRuns) {
    const std::string script =
        "# a comment line\n"
        "\v\f\n"
        "bogus 1 2\n"
        "wait soon\n"
        "wait\n"
        "tap Missing\n"
        "tap NotUi\n"
        "tapText Pause\n"
        "hold BtnUp\n"
        "touch 1 2 3\n"
        "press 5\n"
        "key\n"
        "wait 1e30\n"
        "wait -1\n"
        "wait nan\n"
        "hold BtnUp 1e9\n"
        "dump /nonexistent-folder/dump.json\n"
        "dump " +
        dumpFile.string() + "   # the trailing comment is no part of the name\n";
    Play(script);
    EXPECT_EQ(runner.Failures(), 15);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "script line 13 (wait): wait needs a number of seconds from 0 to 600"),
              1);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "script line 16 (hold): hold needs a name and a number "
                        "of seconds from 0 to 600"),
              1);
    EXPECT_EQ(log.Count(LogLevel::Error, "script line 3 (bogus): unknown command"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "script line 6 (tap): no active object named 'Missing'"),
              1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "script line 5 (wait)"), 1);
    EXPECT_TRUE(std::filesystem::exists(dumpFile)) << "the last command still ran";
    EXPECT_TRUE(runner.Finished());
    EXPECT_TRUE(Application::QuitRequested()) << "the program quits when the script ends";
}

TEST_F(ScriptRunnerTest, WaitLetsGameTimePassBeforeTheNextCommand) {
    Play("wait 1\ndump " + dumpFile.string() + "\n");
    std::ifstream in(dumpFile);
    const nlohmann::json dump = nlohmann::json::parse(in);
    EXPECT_GE(dump["time"].get<double>(), 1.0 - 1e-6);
    EXPECT_LT(dump["time"].get<double>(), 1.0 + STEP);
    EXPECT_EQ(dump["frame"].get<long>(), 61);
}

TEST_F(ScriptRunnerTest, TapPressesOnTheCentreAndReleasesOnTheNextFrame) {
    const auto frames = Play("tap BtnUp\ntapText Play\n");
    ASSERT_GE(frames.size(), 4u);
    EXPECT_TRUE(frames[0].down);
    EXPECT_EQ(frames[0].position, glm::vec2(640, 760));
    EXPECT_TRUE(frames[1].up);
    EXPECT_FALSE(frames[1].down) << "a release and the next press never share a frame";
    EXPECT_TRUE(frames[2].down);
    EXPECT_EQ(frames[2].position, glm::vec2(100, 100));
    EXPECT_TRUE(frames[3].up);
    EXPECT_EQ(runner.Failures(), 0);
}

TEST_F(ScriptRunnerTest, RepeatedTapsOnOneElementAreSeparatePresses) {
    const auto frames = Play("tap BtnUp\ntap BtnUp\ntap BtnUp\n");
    int downs = 0;
    int ups = 0;
    for (const PointerFrame& frame : frames) {
        EXPECT_FALSE(frame.down && frame.up);
        downs += frame.down;
        ups += frame.up;
    }
    EXPECT_EQ(downs, 3);
    EXPECT_EQ(ups, 3);
}

TEST_F(ScriptRunnerTest, HoldKeepsThePointerDownForItsSeconds) {
    const auto frames = Play("hold BtnUp 0.5\n");
    ASSERT_GE(frames.size(), 31u);
    EXPECT_TRUE(frames[0].down);
    for (size_t i = 1; i < 30; ++i) {
        EXPECT_TRUE(frames[i].held) << "frame " << i;
    }
    EXPECT_TRUE(frames[30].up);
}

TEST_F(ScriptRunnerTest, PointerKeyAndTouchCommandsFeedTheInput) {
    runner.LoadText(
        "press 10 20\nmove 30 40\nmoveBy 5 -10\nrelease\nkey Escape\ntouch 1 2 3 4\ntouch 5 6\n"
        "untouch\n");
    const auto step = [this]() {
        Input::BeginFrame();
        Time::Advance(STEP);
        runner.Step();
    };
    step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(10, 20));
    step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(30, 40));
    step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(35, 30)) << "moved from where it was";
    step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    step();
    EXPECT_TRUE(Input::GetKeyDown("Escape"));
    step();
    EXPECT_TRUE(Input::GetKeyUp("Escape"));
    step();
    EXPECT_EQ(Input::TouchCount(), 2);
    step();
    ASSERT_EQ(Input::TouchCount(), 2) << "one finger stays, the other is lifted this frame";
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(4, 4));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(runner.Failures(), 0);
}

TEST_F(ScriptRunnerTest, QuitEndsTheScriptAtOnce) {
    Play("quit\ndump " + dumpFile.string() + "\n");
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_FALSE(std::filesystem::exists(dumpFile));
}

TEST_F(ScriptRunnerTest, OnlyARegularFileOfBoundedSizeIsRead) {
    const std::filesystem::path folder = dumpFile.string() + ".folder";
    std::filesystem::create_directories(folder);
    const std::filesystem::path large = folder / "large.txt";
    std::ofstream(large) << std::string(ScriptRunner::MAX_SCRIPT_BYTES + 1, '#');
    const std::pair<std::string, std::string> refused[] = {
        {"/nonexistent-folder/script.txt", "there is no such file"},
        {folder.string(), "it is a folder, not a file"},
        {"/dev/zero", "it is not a regular file"},
        {large.string(), "it is larger than 1048576 bytes"},
    };
    for (const auto& [file, why] : refused) {
        std::string error;
        EXPECT_FALSE(runner.Load(file, error));
        EXPECT_EQ(error, "cannot read the script '" + file + "': " + why);
    }
    EXPECT_TRUE(log.Lines().empty()) << "the caller reports it";

    const std::filesystem::path empty = folder / "empty.txt";
    std::ofstream(empty) << "";
    std::string error;
    EXPECT_TRUE(runner.Load(empty.string(), error)) << error;
}

TEST_F(ScriptRunnerTest, DumpDescribesEveryObjectWithItsComponents) {
    SceneObject* kept = SceneObject::Create("Kept");
    SceneObject::DontDestroyOnLoad(kept);
    SceneObject::Find("NotUi")->SetActive(false);
    const nlohmann::json dump = SceneDump::Build();
    EXPECT_EQ(dump["scenes"], (nlohmann::json{"Untitled", "DontDestroyOnLoad"}));
    ASSERT_EQ(dump["objects"].size(), 3u);
    const nlohmann::json& canvas = dump["objects"][0];
    EXPECT_EQ(canvas["name"], "Canvas");
    EXPECT_EQ(canvas["tag"], "Untagged");
    const nlohmann::json& button = canvas["children"][0];
    EXPECT_EQ(button["name"], "BtnUp");
    EXPECT_EQ(button["components"][0]["type"], "RectTransform");
    EXPECT_EQ(button["components"][0]["screenRect"], (nlohmann::json{540, 710, 200, 100}));
    EXPECT_EQ(canvas["children"][1]["components"][1]["text"], "Play");
    EXPECT_EQ(dump["objects"][1]["activeInHierarchy"], false);
    EXPECT_EQ(dump["objects"][2]["name"], "Kept");
}

}  // namespace
}  // namespace engine::test
