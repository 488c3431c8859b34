#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/backend/Backend.h"

namespace engine {

/// The main loop. One frame: events → clock → frame hooks (automation) → pre-update systems
/// (pointer events) → scene work (activations, Start, Update, tasks) → destruction and scene
/// loads → draw → captures. Windowed runs draw every frame and pace to the display rate; headless
/// runs draw only when a capture needs the picture.
class Engine {
public:
    struct Settings {
        bool headless = false;
        BackendSettings backend;
        glm::vec4 background{0.08f, 0.10f, 0.14f, 1.0f};
    };

    /// Opens the backend (window or memory), the mixer and the fonts, with resources already
    /// rooted. False with the reason in `error`.
    static bool Start(const Settings& settings, std::string& error);
    /// Runs frames until Application::Quit; then notifies quitting and unloads everything.
    static void Run();
    /// Exactly one frame.
    static void Frame();
    /// The frame's logic between the clock and the draw, as one SceneManager::FrameScope: frame
    /// hooks (automation), the UI event system and the other systems, then the scenes' work.
    /// What a hook, a pointer handler or a component destroys or loads happens at its end.
    /// Frame() calls it; tests without a backend call it directly.
    static void Step();
    static void Shutdown();
    /// Draws what a windowed frame that changed draws, the 3D views and the canvases over
    /// them, without a capture or a present (benchmarks time a headless run's drawing).
    static void Draw(bool whole = false);

    /// Runs at the start of every frame, before the scenes update (the automation script).
    static void AddFrameHook(std::function<void()> hook);
    /// Runs after the frame hooks, before the scenes update (the UI event system).
    static void AddSystem(std::function<void()> system);
    static Backend* GetBackend();
    static long DrawnFrames();
    /// Seconds from process start to the first drawn frame of the named scene; <0 if none yet.
    static double FirstDrawOfScene(const std::string& scene);
    static void SetBackground(glm::vec4 color);
    /// Wakes a windowed loop that sleeps idle for one frame that draws (without counting as
    /// input, so the loop may sleep again right after); does nothing headless, where every frame
    /// runs anyway. Any thread.
    static void Wake();
    /// Quits once `gameSeconds` of game time have passed (an idle loop wakes for it).
    static void SetQuitAt(double gameSeconds);

private:
    /// Logs "first frame of <scene> drawn <s> s after start" once per scene (benchmarks).
    static void RecordFirstDraw();
    /// Clears, draws the views MeshPass gathered, then the canvases.
    static void DrawGathered();
    /// How long a windowed loop may sleep before the next frame: 0 while anything needs frames
    /// (input in the last moments, a held pointer, a task waiting a frame, a load, a script),
    /// else until the next timed task is due, at most a second.
    static double IdleSeconds();
};

}  // namespace engine
