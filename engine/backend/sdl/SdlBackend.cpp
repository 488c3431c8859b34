#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/backend/SurfaceMeshDrawer.h"
#include "engine/backend/sdl/GlMeshDrawer.h"
#include "engine/backend/sdl/RendererPng.h"
#include "engine/backend/sdl/UiRenderer.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

namespace {
int MouseIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return sdlButton - 1;
    }
}
}  // namespace

SdlBackend::~SdlBackend() {
    meshes.reset();
    capture.Stop();
    mixer.reset();
    controllers.reset();
    if (renderer) {
        SDL_DestroyRenderer(renderer);
    }
    if (window) {
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

bool SdlBackend::Open(const BackendSettings& settings, std::string& error) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // Input derives the mouse from touches
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError();
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("no controller support: ") + SDL_GetError());
    }
    controllers = std::make_unique<SdlControllers>();
    // A desktop without a touch screen turns and drags the 3D views with the mouse instead.
    Input::SetMouseActsAsTouch(SDL_GetNumTouchDevices() == 0);
    const char* driver = SDL_GetCurrentVideoDriver();
    offscreen = driver && std::string(driver) == "offscreen";
    if (offscreen) {
        // No GPU behind an offscreen window: GL would only emulate one in software, slower
        // and several times larger than SDL's own software renderer. Environment hints win.
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    }
    // The 3D pass draws with depth inside SDL's GL context; the window is made with it.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                              SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    meshes = ChooseMeshDrawer();
    mixer = std::make_unique<SdlMixer>();
    lastCounter = SDL_GetPerformanceCounter();
    return true;
}

std::unique_ptr<MeshDrawer> SdlBackend::ChooseMeshDrawer() {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const bool software = info.name && std::string(info.name) == "software";
    if (!software && !SDL_GetHintBoolean("FINGERHOLE_NO_GL_3D", SDL_FALSE)) {
        std::string why;
        if (auto gl = GlMeshDrawer::Create(renderer, why)) {
            return gl;
        }
        Log::Info("3D drawing on the CPU: " + why);
    }
    SDL_Window* own = window;
    return std::make_unique<SurfaceMeshDrawer>(
        renderer, [software, own]() { return software ? SDL_GetWindowSurface(own) : nullptr; });
}

int SdlBackend::Width() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    return width;
}

int SdlBackend::Height() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    return height;
}

bool SdlBackend::PollEvents() {
    SDL_Event event;
    bool any = false;
    while (SDL_PollEvent(&event)) {
        Handle(event);
        // The loader's wake-up call is not user activity.
        any = any || event.type != SDL_USEREVENT;
    }
    return any;
}

void SdlBackend::Handle(const SDL_Event& event) {
    const glm::vec2 size(static_cast<float>(Width()), static_cast<float>(Height()));
    switch (event.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!event.key.repeat) {
                Input::SetKey(SDL_GetKeyName(event.key.keysym.sym), event.type == SDL_KEYDOWN);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            Input::SetMousePosition(
                {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            Input::SetMouseButton(MouseIndex(event.button.button),
                                  event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEMOTION:
            Input::SetMousePosition(
                {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            break;
        case SDL_MOUSEWHEEL:
            Input::AddMouseScroll(glm::vec2(event.wheel.preciseX, event.wheel.preciseY) *
                                  (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f));
            break;
        case SDL_FINGERDOWN:
            // A touch screen plugged in later: fingers, not the mouse, make the gestures now.
            Input::SetMouseActsAsTouch(false);
            [[fallthrough]];
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            Input::SetFinger(static_cast<long long>(event.tfinger.fingerId),
                             glm::vec2(event.tfinger.x, event.tfinger.y) * size,
                             event.type != SDL_FINGERUP);
            break;
        case SDL_WINDOWEVENT:
            // A shown, uncovered or resized window may have lost what was drawn into it.
            frameLost = frameLost || event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                        event.window.event == SDL_WINDOWEVENT_SHOWN ||
                        event.window.event == SDL_WINDOWEVENT_RESTORED ||
                        event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
            break;
        default:
            if (controllers) {
                controllers->Handle(event);
            }
            break;
    }
}

double SdlBackend::NextFrameDelta() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds =
        static_cast<double>(now - lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter = now;
    return seconds;
}

void SdlBackend::Present() {
    SDL_RenderPresent(renderer);
}

void SdlBackend::WaitForEvents(double seconds) {
    if (seconds <= 0.0) {
        return;
    }
    const int milliseconds = static_cast<int>(seconds * 1000.0);
    if (offscreen) {
        // No input can arrive, and SDL would poll every millisecond for it: sleep until woken.
        std::unique_lock lock(wakeLock);
        wakeSignal.wait_for(lock, std::chrono::milliseconds(milliseconds),
                            [this] { return woken; });
        woken = false;
        return;
    }
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

void SdlBackend::Wake() {
    {
        std::lock_guard lock(wakeLock);
        woken = true;
    }
    wakeSignal.notify_one();
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

bool SdlBackend::OpenURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("cannot open '" + url + "': " + SDL_GetError());
        return false;
    }
    return true;
}

std::string SdlBackend::PlatformName() const {
    return SDL_GetPlatform();
}

void SdlBackend::SetScreenSaverEnabled(bool enabled) {
    enabled ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver();
}

std::unique_ptr<CanvasDrawer> SdlBackend::CreateCanvasDrawer() {
    return std::make_unique<UiRenderer>(renderer);
}

bool SdlBackend::WriteCapture(const std::string& file, std::string& error) {
    return RendererPng::Save(renderer, file, error);
}

}  // namespace engine
