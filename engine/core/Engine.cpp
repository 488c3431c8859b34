#include "engine/core/Engine.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/UiRenderer.h"
#include "engine/storage/Resources.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
constexpr double TARGET_FRAME_SECONDS = 1.0 / 60.0;

// Static initialisation runs before main, so this is as close to process start as portable
// code gets.
const std::chrono::steady_clock::time_point PROCESS_START = std::chrono::steady_clock::now();

double SecondsSinceProcessStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - PROCESS_START).count();
}

struct State {
    std::unique_ptr<Backend> backend;
    std::unique_ptr<UiRenderer> renderer;
    std::vector<std::function<void()>> frameHooks;
    std::vector<std::function<void()>> systems;
    glm::vec4 background{0.08f, 0.10f, 0.14f, 1.0f};
    long drawnFrames = 0;
    std::map<std::string, double> firstDraw;
};
State& TheState() {
    static State state;
    return state;
}

void RunContained(const std::function<void()>& call, const char* what) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " failed: " + e.what());
    }
}
}  // namespace

bool Engine::Start(const Settings& settings, std::string& error) {
    State& state = TheState();
    if (settings.headless) {
        state.backend = std::make_unique<HeadlessBackend>();
    } else {
        state.backend = std::make_unique<SdlBackend>();
    }
    if (!state.backend->Open(settings.backend, error)) {
        state.backend.reset();
        return false;
    }
    state.background = settings.background;
    Application::SetBackend(state.backend.get());
    AudioMixer::SetCurrent(&state.backend->Mixer());
    Resources::SetClipLoader([](const std::string& file, const std::string& name) {
        return AudioMixer::Current().LoadClip(file, name);
    });
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    FontLibrary::Initialize(Resources::Root() / "Fonts");
    state.renderer = std::make_unique<UiRenderer>(state.backend->Renderer());
    AddSystem(&EventSystem::Step);
    // A scene prepared on the loader thread wakes the main loop instead of waiting out the frame.
    SceneManager::SetPreparedNotifier([]() {
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        SDL_PushEvent(&event);
    });
    return true;
}

void Engine::AddFrameHook(std::function<void()> hook) {
    TheState().frameHooks.push_back(std::move(hook));
}
void Engine::AddSystem(std::function<void()> system) {
    TheState().systems.push_back(std::move(system));
}
Backend* Engine::GetBackend() {
    return TheState().backend.get();
}
long Engine::DrawnFrames() {
    return TheState().drawnFrames;
}
void Engine::SetBackground(glm::vec4 color) {
    TheState().background = color;
}

double Engine::FirstDrawOfScene(const std::string& scene) {
    const auto found = TheState().firstDraw.find(scene);
    return found == TheState().firstDraw.end() ? -1.0 : found->second;
}

void Engine::RecordFirstDraw() {
    Scene* active = SceneManager::ActiveScene();
    if (!active || TheState().firstDraw.contains(active->Name())) {
        return;
    }
    const double seconds = SecondsSinceProcessStart();
    TheState().firstDraw[active->Name()] = seconds;
    char line[128];
    std::snprintf(line, sizeof line, "first frame of %s drawn %.3f s after start",
                  active->Name().c_str(), seconds);
    Log::Info(line);
}

void Engine::Frame() {
    State& state = TheState();
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    Input::BeginFrame();
    state.backend->PollEvents();
    Time::Advance(state.backend->NextFrameDelta());
    for (const auto& hook : state.frameHooks) {
        RunContained(hook, "frame hook");
    }
    for (const auto& system : state.systems) {
        RunContained(system, "system");
    }
    if (state.backend->IsHeadless()) {
        SceneManager::AwaitPreparations();
    }
    SceneManager::RunFrame();

    const bool draw = !state.backend->IsHeadless() || state.backend->CapturePending();
    if (draw) {
        state.renderer->Draw(state.background);
        ++state.drawnFrames;
        if (state.backend->CapturePending()) {
            state.backend->SaveCapture();
        }
        state.backend->Present();
        RecordFirstDraw();
    }
    if (!state.backend->IsHeadless()) {
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        state.backend->WaitForEvents(TARGET_FRAME_SECONDS - spent);
    }
}

void Engine::Run() {
    while (!Application::QuitRequested()) {
        Frame();
    }
    Application::NotifyQuitting();
}

void Engine::Shutdown() {
    State& state = TheState();
    SceneManager::UnloadAll();
    state.renderer.reset();
    FontLibrary::Shutdown();
    AudioMixer::SetCurrent(nullptr);
    Application::SetBackend(nullptr);
    state.backend.reset();
    state.frameHooks.clear();
    state.systems.clear();
    SceneManager::SetPreparedNotifier(nullptr);
    IMG_Quit();
}

}  // namespace engine
