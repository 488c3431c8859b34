// The 3D main screen at 1080 x 1920 (or `--size WxH`): the app's main scene in its 3D version
// in this process, its 3D camera turning a little every frame as under a finger, so that every
// frame draws the instrument, the hands and the inset anew. First on the headless backend
// (SDL's software renderer into memory, the CPU rasteriser on its helper threads): the engine's
// frame and its draw, CPU time of the whole process (helpers included) and wall time. Then,
// when a display is there (the bench target runs it under Xvfb), in a real window on SDL's GL
// renderer: the draw, a one-pixel read that waits for the picture, and the present, wall time.
// Prints figures against the goals; asserts nothing.

#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <SDL.h>

#include "engine/backend/sdl/SdlBackend.h"

#include "bench/HeadlessMainScreen.h"
#include "bench/InProcessArguments.h"
#include "bench/Samples.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshRenderer.h"

namespace {
constexpr int DEFAULT_FRAMES = 120;
constexpr int WARM_UP_FRAMES = 10;
constexpr double GL_GOAL_MS = 10.0;
constexpr double CPU_GOAL_MS = 15.0;
constexpr double MS = 1000.0;
// How far the camera swings either way, in degrees, and how many frames a swing takes.
constexpr float SWING_DEGREES = 6.0f;
constexpr float SWING_FRAMES = 40.0f;

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// The main 3D camera's placement: the perspective one, drawn first.
engine::Transform* MainCamera() {
    engine::Camera* found = nullptr;
    for (engine::Camera* camera : engine::SceneManager::FindObjectsOfType<engine::Camera>()) {
        if (camera->Is3D() && !camera->orthographic) {
            found = camera;
        }
    }
    return found ? &found->GetTransform() : nullptr;
}

int Triangles() {
    int count = 0;
    for (auto* renderer : engine::SceneManager::FindObjectsOfType<engine::MeshRenderer>()) {
        count += renderer->IsActiveAndEnabled() ? renderer->TriangleCount() : 0;
    }
    return count;
}

/// Turns the camera about its own up axis, a little more or less than last frame.
void Swing(engine::Transform& camera, const glm::quat& rest, int frame) {
    const float degrees =
        SWING_DEGREES * std::sin(static_cast<float>(frame) / SWING_FRAMES * 6.2832f);
    camera.localRotation = rest * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

struct Figures {
    bench::Samples wallMs, cpuMs;
};

/// Headless: the engine's frame and its draw.
Figures RunHeadless(bench::HeadlessMainScreen& screen, engine::Transform& camera, int frames) {
    const glm::quat rest = camera.localRotation;
    Figures figures;
    for (int frame = 0; frame < WARM_UP_FRAMES + frames; ++frame) {
        Swing(camera, rest, frame);
        const double wall = WallSeconds(), cpu = ProcessCpuSeconds();
        screen.Frame();
        screen.Draw();
        if (frame >= WARM_UP_FRAMES) {
            figures.wallMs.Add((WallSeconds() - wall) * MS);
            figures.cpuMs.Add((ProcessCpuSeconds() - cpu) * MS);
        }
    }
    return figures;
}

/// Windowed: the draw, the wait for the picture and the present (the engine's own frames
/// pace to the display, so they are left out of the timing).
Figures RunWindowed(engine::Transform& camera, int frames) {
    const glm::quat rest = camera.localRotation;
    // The windowed bench runs on the SDL backend, whose renderer the read-back waits on.
    auto& backend = static_cast<engine::SdlBackend&>(*engine::Engine::GetBackend());
    Figures figures;
    for (int frame = 0; frame < WARM_UP_FRAMES + frames; ++frame) {
        Swing(camera, rest, frame);
        const double wall = WallSeconds(), cpu = ProcessCpuSeconds();
        engine::Engine::Draw();
        // The read waits for the picture to be finished; read after the present, it would
        // wait for the X server to take the swapped frame too, which no frame of the app does.
        Uint32 pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(backend.Renderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        backend.Present();
        if (frame >= WARM_UP_FRAMES) {
            figures.wallMs.Add((WallSeconds() - wall) * MS);
            figures.cpuMs.Add((ProcessCpuSeconds() - cpu) * MS);
        }
    }
    return figures;
}

void Print(const std::string& path, const Figures& figures, bool wallGoal, double goal) {
    const double measured = wallGoal ? figures.wallMs.Median() : figures.cpuMs.Median();
    std::printf("%-28s %8.2f %8.2f %8.2f %8.2f   goal %s <= %.0f ms: %s\n", path.c_str(),
                figures.wallMs.Median(), figures.wallMs.Quantile(0.95), figures.cpuMs.Median(),
                figures.cpuMs.Quantile(0.95), wallGoal ? "wall" : "CPU", goal,
                measured <= goal ? "met" : "MISSED");
}

/// Starts the 3D main screen and measures it; false when it does not start.
bool Measure(const bench::InProcessArguments& arguments, bool windowed) {
    bench::HeadlessMainScreen screen;
    std::string error;
    if (!screen.Start(arguments.resources, arguments.width, arguments.height, error,
                      {.windowed = windowed, .is3D = true})) {
        std::fprintf(stderr, "bench: %s\n", error.c_str());
        return false;
    }
    engine::Transform* camera = MainCamera();
    if (!camera) {
        std::fprintf(stderr, "bench: the main screen has no 3D camera\n");
        return false;
    }
    const int triangles = Triangles();
    if (windowed) {
        const std::string drawer = engine::Engine::GetBackend()->Meshes().Name();
        Print(drawer + " (windowed)", RunWindowed(*camera, arguments.count), true, GL_GOAL_MS);
    } else {
        Print("CPU rasteriser (headless)", RunHeadless(screen, *camera, arguments.count), false,
              CPU_GOAL_MS);
        std::printf("%-28s %d triangles drawn\n", "", triangles);
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    bench::InProcessArguments arguments;
    if (!arguments.Parse(argc, argv, "frames", DEFAULT_FRAMES)) {
        return 1;
    }
    std::printf(
        "\n3D main screen at %d x %d, its camera swinging every frame; %d frames after %d, "
        "ms.\n%-28s %8s %8s %8s %8s\n",
        arguments.width, arguments.height, arguments.count, WARM_UP_FRAMES, "path", "wall",
        "wall p95", "CPU", "CPU p95");
    if (!Measure(arguments, false)) {
        return 1;
    }
    if (!std::getenv("DISPLAY")) {
        std::printf("%-28s not measured: no display (run under scripts/with-xvfb.sh)\n",
                    "GL (windowed)");
    } else if (!Measure(arguments, true)) {
        return 1;
    }
    // llvmpipe draws on every core: on a shared machine the GL figure follows the load.
    if (std::FILE* load = std::fopen("/proc/loadavg", "r")) {
        double minute = 0.0;
        if (std::fscanf(load, "%lf", &minute) == 1) {
            std::printf("Load average over the last minute: %.1f on %u cores.\n", minute,
                        std::thread::hardware_concurrency());
        }
        std::fclose(load);
    }
    std::printf(
        "CPU: of the whole process, the rasteriser's helper threads included. Headless: the "
        "engine's\nframe and its draw; windowed: draw, the wait for the picture, present.\n");
    return 0;
}
