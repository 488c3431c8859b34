// The 3D pass at 1080 x 1920 (or `--size WxH`): a viewport over the upper 60 % of the window
// shows a lathe-turned tube held by 28 capsule finger segments, about 14 000 triangles, with a
// canvas over it; the camera turns a little every frame, so every frame draws. First on the
// headless backend (SDL's software renderer into memory, the CPU rasteriser on its helper
// threads), then, when a display is there (the bench target runs it under Xvfb), in a real
// window on SDL's GL renderer. Per frame: wall time and the CPU time of the whole process
// (the rasteriser's helpers included), the 3D pass alone and the whole frame (canvas, 3D,
// present; on GL a one-pixel read makes the frame finish before the clock stops). Prints
// figures against the goals; asserts nothing.

#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <SDL.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "bench/InProcessArguments.h"
#include "bench/Samples.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshPass.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/TestShapes.h"

namespace {
constexpr int DEFAULT_FRAMES = 120;
constexpr int WARM_UP_FRAMES = 10;
constexpr double GL_GOAL_MS = 10.0;
constexpr double CPU_GOAL_MS = 15.0;
constexpr double MS = 1000.0;
constexpr int SEGMENTS = 28;

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// The scene: a canvas with the 3D viewport and a panel below it, a camera, the solids.
struct Scene {
    engine::Camera* camera = nullptr;
    int triangles = 0;

    void Build(int width, int height) {
        engine::SceneObject* canvas = engine::SceneObject::Create("Canvas", nullptr, true);
        canvas->AddComponent<engine::Canvas>()->referenceResolution = {static_cast<float>(width),
                                                                       static_cast<float>(height)};
        engine::SceneObject* view = engine::SceneObject::Create("View3D", canvas, true);
        view->GetRectTransform()->anchorMin = {0.0f, 0.4f};
        view->GetRectTransform()->anchorMax = {1.0f, 1.0f};
        view->GetRectTransform()->sizeDelta = {0.0f, 0.0f};
        engine::SceneObject* panel = engine::SceneObject::Create("Panel", canvas, true);
        panel->GetRectTransform()->anchorMin = {0.0f, 0.0f};
        panel->GetRectTransform()->anchorMax = {1.0f, 0.4f};
        panel->GetRectTransform()->sizeDelta = {0.0f, 0.0f};
        panel->AddComponent<engine::Image>()->color = {0.95f, 0.93f, 0.9f, 1.0f};

        engine::SceneObject* eye = engine::SceneObject::Create("Camera3D");
        camera = eye->AddComponent<engine::Camera>();
        camera->orthographic = false;
        camera->fieldOfView = 38.0f;
        camera->viewport = view->GetRectTransform();
        camera->backgroundColor = {0.96f, 0.94f, 0.9f, 1.0f};

        using engine::test::TestShapes;
        auto tube = TestShapes::Lathe({{0.0f, -1.6f},
                                       {0.3f, -1.6f},
                                       {0.34f, -1.3f},
                                       {0.28f, -0.9f},
                                       {0.27f, 0.0f},
                                       {0.29f, 0.9f},
                                       {0.33f, 1.3f},
                                       {0.3f, 1.6f},
                                       {0.0f, 1.6f}},
                                      96, {0.86f, 0.7f, 0.48f, 1.0f});
        Add(tube, glm::mat4(1.0f));
        auto segment = TestShapes::Capsule(0.075f, 0.22f, 20, {0.93f, 0.74f, 0.62f, 1.0f});
        for (int i = 0; i < SEGMENTS; ++i) {
            const float side = i < SEGMENTS / 2 ? 1.0f : -1.0f;
            const int k = i % (SEGMENTS / 2);
            const float height = 1.1f - 0.3f * static_cast<float>(k / 3);
            const float around = 0.35f + 0.25f * static_cast<float>(k % 3);
            glm::mat4 place = glm::translate(
                glm::mat4(1.0f),
                {side * around * 0.8f, height, 0.28f + 0.05f * static_cast<float>(k % 2)});
            place = glm::rotate(place, side * 1.3f, glm::vec3(0.0f, 0.0f, 1.0f));
            Add(segment, place);
        }
    }
    void Add(std::shared_ptr<engine::Mesh> mesh, const glm::mat4& place) {
        engine::SceneObject* object = engine::SceneObject::Create(mesh->name);
        glm::vec3 skew;
        glm::vec4 perspective;
        engine::Transform& transform = object->GetTransform();
        glm::decompose(place, transform.localScale, transform.localRotation,
                       transform.localPosition, skew, perspective);
        object->AddComponent<engine::MeshRenderer>()->mesh = mesh;
        triangles += mesh->TriangleCount();
    }
    /// Frame `frame` of a slow turn round the tube.
    void Turn(int frame) const {
        const float angle = 0.02f * static_cast<float>(frame);
        engine::Transform& placement = camera->GetTransform();
        placement.localPosition = {5.2f * std::sin(angle), 0.4f, 5.2f * std::cos(angle)};
        placement.localRotation = glm::angleAxis(angle, glm::vec3(0.0f, 1.0f, 0.0f));
    }
};

struct Figures {
    bench::Samples wallMs, cpuMs, passWallMs, passCpuMs;
};

/// Draws `frames` frames of `scene` through `backend`; `finish` waits for the picture.
Figures Run(engine::Backend& backend, Scene& scene, int frames, bool finish) {
    engine::UiRenderer renderer(backend.Renderer());
    engine::MeshPass pass;
    Figures figures;
    for (int frame = 0; frame < WARM_UP_FRAMES + frames; ++frame) {
        scene.Turn(frame);
        const double wall = WallSeconds(), cpu = ProcessCpuSeconds();
        double passWall = 0.0, passCpu = 0.0;
        pass.Gather();
        renderer.Draw({0.1f, 0.1f, 0.12f, 1.0f}, [&] {
            const double w = WallSeconds(), c = ProcessCpuSeconds();
            pass.Draw(backend.Meshes());
            if (finish) {
                SDL_RenderFlush(backend.Renderer());
            }
            passWall = WallSeconds() - w;
            passCpu = ProcessCpuSeconds() - c;
        });
        backend.Present();
        if (finish) {
            Uint32 pixel = 0;
            const SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(backend.Renderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        }
        if (frame >= WARM_UP_FRAMES) {
            figures.wallMs.Add((WallSeconds() - wall) * MS);
            figures.cpuMs.Add((ProcessCpuSeconds() - cpu) * MS);
            figures.passWallMs.Add(passWall * MS);
            figures.passCpuMs.Add(passCpu * MS);
        }
    }
    return figures;
}

void Print(const char* path, const Figures& figures, bool wallGoal, double goal) {
    const bench::Samples& measured = wallGoal ? figures.wallMs : figures.cpuMs;
    std::printf("%-26s %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f   goal %s <= %.0f ms: %s\n", path,
                figures.wallMs.Median(), figures.wallMs.Quantile(0.95), figures.cpuMs.Median(),
                figures.passWallMs.Median(), figures.passCpuMs.Median(),
                figures.cpuMs.Median() / std::max(figures.wallMs.Median(), 1e-9),
                wallGoal ? "wall" : "CPU", goal, measured.Median() <= goal ? "met" : "MISSED");
}
}  // namespace

int main(int argc, char** argv) {
    bench::InProcessArguments arguments;
    if (!arguments.Parse(argc, argv, "frames", DEFAULT_FRAMES)) {
        return 1;
    }
    std::printf(
        "\n3D frame at %d x %d: a viewport over the upper 60 %% with a synthetic scene "
        "(lathe tube and\n%d capsule finger segments), a canvas panel below; %d frames, "
        "median of each (ms).\n",
        arguments.width, arguments.height, SEGMENTS, arguments.count);
    std::printf("%-26s %8s %8s %8s %8s %8s %8s\n", "path", "wall", "wall p95", "CPU", "3D wall",
                "3D CPU", "cores");

    engine::BackendSettings settings;
    settings.width = arguments.width;
    settings.height = arguments.height;
    std::string error;
    Scene scene;
    {
        engine::HeadlessBackend headless;
        if (!headless.Open(settings, error)) {
            std::fprintf(stderr, "bench: %s\n", error.c_str());
            return 1;
        }
        engine::Application::SetBackend(&headless);
        scene.Build(arguments.width, arguments.height);
        engine::SceneManager::RunFrame();
        Print("CPU rasteriser (headless)", Run(headless, scene, arguments.count, false), false,
              CPU_GOAL_MS);
        engine::Application::SetBackend(nullptr);
    }
    if (!std::getenv("DISPLAY")) {
        std::printf("%-26s not measured: no display (run under scripts/with-xvfb.sh)\n",
                    "GL (windowed)");
    } else {
        engine::SdlBackend windowed;
        if (!windowed.Open(settings, error)) {
            std::fprintf(stderr, "bench: %s\n", error.c_str());
            return 1;
        }
        engine::Application::SetBackend(&windowed);
        const std::string name = std::string(windowed.Meshes().Name()) + " (windowed)";
        Print(name.c_str(), Run(windowed, scene, arguments.count, true), true, GL_GOAL_MS);
        engine::Application::SetBackend(nullptr);
    }
    std::printf("%d triangles; 'cores' is CPU over wall time.\n", scene.triangles);
    engine::SceneManager::UnloadAll();
    return 0;
}
