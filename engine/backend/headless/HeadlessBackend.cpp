#include "engine/backend/headless/HeadlessBackend.h"

#include <SDL.h>

#include "engine/backend/SurfaceMeshDrawer.h"
#include "engine/backend/sdl/RendererPng.h"
#include "engine/backend/sdl/UiRenderer.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

HeadlessBackend::~HeadlessBackend() {
    meshes.reset();
    if (renderer) {
        SDL_DestroyRenderer(renderer);
    }
    if (surface) {
        SDL_FreeSurface(surface);
    }
}

bool HeadlessBackend::Open(const BackendSettings& settings, std::string& error) {
    width = settings.width;
    height = settings.height;
    fixedStep = settings.fixedStep;
    // No touch screen here either: the script's press and move drag like a desktop mouse.
    Input::SetMouseActsAsTouch(true);
    // SDL's software blitters have their fast paths for this layout.
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        error = std::string("cannot create the software renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    meshes = std::make_unique<SurfaceMeshDrawer>(renderer, [this] { return surface; });
    return true;
}

bool HeadlessBackend::PollEvents() {
    return false;
}

bool HeadlessBackend::OpenURL(const std::string& url) {
    Log::Info("OpenURL " + url);
    return true;
}

std::unique_ptr<CanvasDrawer> HeadlessBackend::CreateCanvasDrawer() {
    return std::make_unique<UiRenderer>(renderer);
}

bool HeadlessBackend::WriteCapture(const std::string& file, std::string& error) {
    if (!surface) {
        return RendererPng::Save(renderer, file, error);
    }
    // The frame is drawn into `surface`: once the queued drawing is done it can be written
    // straight from there.
    SDL_RenderFlush(renderer);
    return RendererPng::SaveSurface(*surface, file, error);
}

}  // namespace engine
