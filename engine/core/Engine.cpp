#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <vector>

#include "engine/audio/AudioCapture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/backend/Backend.h"
#include "engine/backend/Fonts.h"
#include "engine/core/Application.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/CanvasDrawer.h"
#include "engine/render/MeshPass.h"
#include "engine/storage/Resources.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
constexpr double TARGET_FRAME_SECONDS = 1.0 / 60.0;
// A busy frame that took longer than this (a stall, a breakpoint) counts as this long, so
// timers do not jump; an idle sleep counts in full, so timers stay on the clock.
constexpr double MAX_BUSY_FRAME_SECONDS = 0.1;
// Frames keep running this long after the last input, so the UI settles before the loop idles.
constexpr double ACTIVITY_GRACE_SECONDS = 0.5;
// An idle loop still looks round this often.
constexpr double MAX_IDLE_SECONDS = 1.0;

// Static initialisation runs before main, so this is as close to process start as portable
// code gets.
const std::chrono::steady_clock::time_point PROCESS_START = std::chrono::steady_clock::now();

double SecondsSinceProcessStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - PROCESS_START).count();
}

struct State {
    std::unique_ptr<Backend> backend;
    std::unique_ptr<CanvasDrawer> renderer;
    MeshPass meshPass;
    std::vector<std::function<void()>> frameHooks;
    std::vector<std::function<void()>> systems;
    glm::vec4 background{0.08f, 0.10f, 0.14f, 1.0f};
    long drawnFrames = 0;
    double lastActivity = 0.0;
    bool sleptIdle = false;
    double quitAt = std::numeric_limits<double>::infinity();
    std::map<std::string, double> firstDraw;
    /// Set by Wake from any thread; the next frame draws.
    std::atomic<bool> wakeRequested{false};
};
State& TheState() {
    static State state;
    return state;
}

/// Frame hooks (the automation script) step every frame, so they keep the loop awake.
bool FrameHooksActive(const State& state) {
    return !state.frameHooks.empty();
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
    state.backend = Backend::Create(settings.headless);
    if (!state.backend->Open(settings.backend, error)) {
        state.backend.reset();
        return false;
    }
    state.background = settings.background;
    Application::SetBackend(state.backend.get());
    AudioMixer::SetCurrent(&state.backend->Mixer());
    AudioCapture::SetCurrent(&state.backend->Capture());
    Resources::SetClipLoader([](const std::string& file, const std::string& name) {
        return AudioMixer::Current().LoadClip(file, name);
    });
    Fonts::Initialize(Resources::Root() / "Fonts");
    state.renderer = state.backend->CreateCanvasDrawer();
    // A scene prepared on the loader thread wakes the main loop instead of waiting out the frame.
    SceneManager::SetPreparedNotifier([]() { Engine::Wake(); });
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

void Engine::Wake() {
    // The backend is set before any recording starts and reset only after it has stopped.
    Backend* backend = TheState().backend.get();
    if (backend && !backend->IsHeadless()) {
        TheState().wakeRequested = true;
        backend->Wake();
    }
}

void Engine::SetQuitAt(double gameSeconds) {
    TheState().quitAt = gameSeconds;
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
    const auto frameStart = std::chrono::steady_clock::now();
    Input::BeginFrame();
    const bool hadEvents = state.backend->PollEvents();
    if (hadEvents) {
        state.lastActivity = SecondsSinceProcessStart();
    }
    const double delta = state.backend->NextFrameDelta();
    Time::Advance(state.sleptIdle ? delta : std::min(delta, MAX_BUSY_FRAME_SECONDS));
    const long activityBefore = Lifecycle::ActivityCount();
    Step();
    // A frame woken from an idle sleep in which nothing woke, started, resumed or ended shows
    // what the last drawn frame showed: skip the draw. The 3D pass looks for itself whether
    // anything it draws moved: a pose easing in changes no component's activity.
    const bool gather = !state.backend->IsHeadless() || state.backend->CapturePending();
    const bool moved3d = gather && state.meshPass.Gather();
    const bool woken = state.wakeRequested.exchange(false);
    const bool changed = hadEvents || !state.sleptIdle || woken || moved3d ||
                         Lifecycle::ActivityCount() != activityBefore;
    if (Time::TimeSinceStartPrecise() + 1e-9 >= state.quitAt) {
        Application::Quit();
    }

    const bool draw = (!state.backend->IsHeadless() && changed) || state.backend->CapturePending();
    if (state.backend->TakeFrameLost()) {
        state.renderer->Invalidate();
    }
    if (draw) {
        DrawGathered();
        ++state.drawnFrames;
        if (state.backend->CapturePending()) {
            state.backend->SaveCapture();
        }
        state.backend->Present();
        RecordFirstDraw();
    }
    if (!state.backend->IsHeadless()) {
        const double spent =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
        const double idle = IdleSeconds();
        state.sleptIdle = idle > 0.0;
        state.backend->WaitForEvents(state.sleptIdle ? idle : TARGET_FRAME_SECONDS - spent);
    }
}

void Engine::DrawGathered() {
    State& state = TheState();
    if (state.meshPass.Views().empty()) {
        // Nothing in 3D: the canvases alone may repaint only what changed.
        state.meshPass.Draw(state.backend->Meshes());
        state.renderer->Draw(state.background);
        return;
    }
    state.renderer->Draw(state.background,
                         [&state]() { state.meshPass.Draw(state.backend->Meshes()); });
}

void Engine::Draw(bool whole) {
    State& state = TheState();
    if (whole) {
        state.renderer->Invalidate();
    }
    state.meshPass.Gather();
    DrawGathered();
}

void Engine::Step() {
    State& state = TheState();
    SceneManager::FrameScope frame;
    for (const auto& hook : state.frameHooks) {
        RunContained(hook, "frame hook");
    }
    RunContained(&EventSystem::Step, "system");
    for (const auto& system : state.systems) {
        RunContained(system, "system");
    }
    if (state.backend && state.backend->IsHeadless()) {
        SceneManager::AwaitPreparations();
    }
    SceneManager::RunFrame();
}

double Engine::IdleSeconds() {
    State& state = TheState();
    const bool pointerHeld = Input::GetMouseButton(0) || Input::TouchCount() > 0;
    const bool recentInput =
        SecondsSinceProcessStart() - state.lastActivity < ACTIVITY_GRACE_SECONDS;
    double wakeAt = 0.0;
    if (pointerHeld || recentInput || FrameHooksActive(state) || state.backend->CapturePending() ||
        state.meshPass.IsAnimating() || SceneManager::NeedsNextFrame(wakeAt)) {
        return 0.0;
    }
    wakeAt = std::min(wakeAt, state.quitAt);
    const double untilDue = Time::TimeScale() > 0.0f
                                ? (wakeAt - Time::TimeSinceStartPrecise()) / Time::TimeScale()
                                : MAX_IDLE_SECONDS;
    return std::clamp(untilDue, 0.0, MAX_IDLE_SECONDS);
}

void Engine::Run() {
    while (!Application::QuitRequested()) {
        Frame();
    }
    Application::NotifyQuitting();
    if (std::getenv("FINGERHOLE_DEBUG_FRAMES")) {
        Log::Info("frames drawn: " + std::to_string(TheState().drawnFrames));
    }
}

void Engine::Shutdown() {
    State& state = TheState();
    SceneManager::UnloadAll();
    state.meshPass = MeshPass();
    state.renderer.reset();
    Fonts::Shutdown();
    AudioCapture::Current().Stop();
    AudioCapture::SetCurrent(nullptr);
    AudioMixer::SetCurrent(nullptr);
    Application::SetBackend(nullptr);
    state.backend.reset();
    state.frameHooks.clear();
    state.systems.clear();
    state.quitAt = std::numeric_limits<double>::infinity();
    SceneManager::SetPreparedNotifier(nullptr);
}

}  // namespace engine
