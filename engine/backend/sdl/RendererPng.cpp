#include "engine/backend/sdl/RendererPng.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine {

bool RendererPng::Save(SDL_Renderer* renderer, const std::string& file) {
    int width = 0, height = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
        Log::Error("screen capture '" + file + "' failed: no frame to read");
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    const bool read = surface && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                                      surface->pixels, surface->pitch) == 0;
    if (read) {
        // A frame is opaque; blending into a target with an alpha channel can leave it at 253.
        for (int y = 0; y < height; ++y) {
            Uint8* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
            for (int x = 0; x < width; ++x) {
                row[x * 4 + 3] = 255;
            }
        }
    }
    const bool saved = read && IMG_SavePNG(surface, file.c_str()) == 0;
    if (surface) {
        SDL_FreeSurface(surface);
    }
    if (!saved) {
        Log::Error("screen capture '" + file + "' failed: " + SDL_GetError());
        return false;
    }
    Log::Info("screenshot saved to " + file);
    return true;
}

}  // namespace engine
