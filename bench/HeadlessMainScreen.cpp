#include "bench/HeadlessMainScreen.h"

#include <cstdio>

#include "bench/InProcessArguments.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "mainscene/KeyboardController.h"
#include "mainscene/MainSceneController.h"
#include "packages/localization/Localization.h"
#include "scenes/AppContent.h"

namespace bench {

namespace {
// InitScene hands over after two seconds of game time (120 frames); this is ample.
constexpr int MAX_START_FRAMES = 2000;
// Frames after MainScene became active, so that every Start has run and the layout settled.
constexpr int SETTLE_FRAMES = 10;
const char* const MAIN_SCENE = "MainScene";

bool MainSceneUp() {
    const engine::Scene* active = engine::SceneManager::ActiveScene();
    return active && active->Name() == MAIN_SCENE && MainSceneController::Instance() &&
           KeyboardController::Instance() && !MainSceneController::Instance()->Flutes().empty();
}
}  // namespace

struct HeadlessMainScreen::Hook {
    std::vector<std::function<void()>> queued;
    long lastActionFrame = -1;
    int problems = 0;

    void Run() {
        if (queued.empty()) {
            return;
        }
        lastActionFrame = engine::Time::FrameCount();
        std::vector<std::function<void()>> due;
        due.swap(queued);
        for (const auto& action : due) {
            action();
        }
    }
};

HeadlessMainScreen::HeadlessMainScreen() = default;

HeadlessMainScreen::~HeadlessMainScreen() {
    if (started) {
        engine::Engine::Shutdown();
        engine::Log::SetSink({});
    }
}

bool HeadlessMainScreen::Start(const InProcessArguments& arguments) {
    std::string error;
    if (!Start(arguments.resources, arguments.width, arguments.height, error, Options())) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return false;
    }
    return true;
}

bool HeadlessMainScreen::Start(const std::filesystem::path& resources, int width, int height,
                               std::string& error, Options options) {
    hook = std::make_shared<Hook>();
    engine::Log::SetSink([counter = hook](engine::LogLevel level, const std::string& message) {
        if (level == engine::LogLevel::Info) {
            return;
        }
        ++counter->problems;
        std::fprintf(stderr, "%s: %s\n", engine::Log::LevelName(level), message.c_str());
    });
    engine::Resources::SetRoot(resources);
    engine::PlayerPrefs::SetFile("");  // in memory: no run touches a store on disk
    localization::Localization::Initialize(
        std::string(localization::Localization::FALLBACK_LANGUAGE));

    engine::Engine::Settings settings;
    settings.headless = !options.windowed;
    settings.backend.width = width;
    settings.backend.height = height;
    if (!engine::Engine::Start(settings, error)) {
        return false;
    }
    started = true;
    scenes::AppContent::Register(false, options.is3D);
    engine::Engine::AddFrameHook([state = hook]() { state->Run(); });

    engine::SceneManager::LoadScene("InitScene");
    int frames = 0;
    while (!MainSceneUp() && frames < MAX_START_FRAMES) {
        Frame();
        ++frames;
    }
    if (!MainSceneUp()) {
        error = "MainScene did not start within " + std::to_string(MAX_START_FRAMES) + " frames";
        return false;
    }
    Frames(SETTLE_FRAMES, false);
    return true;
}

void HeadlessMainScreen::Frame() {
    engine::Engine::Frame();
}

void HeadlessMainScreen::Draw(bool whole) {
    engine::Engine::Draw(whole);
}

void HeadlessMainScreen::Frames(int count, bool draw) {
    for (int i = 0; i < count; ++i) {
        Frame();
        if (draw) {
            Draw();
        }
    }
}

void HeadlessMainScreen::QueueAction(std::function<void()> action) {
    hook->queued.push_back(std::move(action));
}

bool HeadlessMainScreen::QueuePress(const std::string& name) {
    engine::SceneObject* object = engine::ScriptRunner::FindByName(name);
    glm::vec2 centre;
    if (!object || !engine::ScriptRunner::CentreOf(*object, centre)) {
        return false;
    }
    QueueAction([centre]() {
        engine::Input::SetMousePosition(centre);
        engine::Input::SetMouseButton(0, true);
    });
    return true;
}

void HeadlessMainScreen::QueueRelease() {
    QueueAction([]() { engine::Input::SetMouseButton(0, false); });
}

bool HeadlessMainScreen::Tap(const std::string& name, int settleFrames, bool draw) {
    if (!QueuePress(name)) {
        return false;
    }
    Frames(1, draw);
    QueueRelease();
    Frames(1 + settleFrames, draw);
    return true;
}

long HeadlessMainScreen::LastActionFrame() const {
    return hook ? hook->lastActionFrame : -1;
}

void HeadlessMainScreen::PrintLoggedProblems() const {
    if (hook && hook->problems > 0) {
        std::printf("warning: the run logged %d warnings or errors (above, on stderr)\n",
                    hook->problems);
    }
}

}  // namespace bench
