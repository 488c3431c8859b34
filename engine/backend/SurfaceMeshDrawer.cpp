#include "engine/backend/SurfaceMeshDrawer.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
/// The byte of a 32-bit pixel that holds the channel of `mask`, or -1 for no mask.
int ByteOf(Uint32 mask) {
    if (mask == 0) {
        return -1;
    }
    int shift = 0;
    while (((mask >> shift) & 0xFFu) == 0) {
        shift += 8;
    }
    return SDL_BYTEORDER == SDL_LIL_ENDIAN ? shift / 8 : 3 - shift / 8;
}
}  // namespace

SurfaceMeshDrawer::SurfaceMeshDrawer(SDL_Renderer* renderer, std::function<SDL_Surface*()> surface)
    : renderer(renderer), surface(std::move(surface)) {}

SurfaceMeshDrawer::~SurfaceMeshDrawer() {
    if (texture) {
        SDL_DestroyTexture(texture);
    }
}

void SurfaceMeshDrawer::Draw(const std::vector<RenderView>& views) {
    // What SDL has queued must reach the pixels before the meshes are drawn over them.
    SDL_RenderFlush(renderer);
    if (!DrawOnSurface(views)) {
        DrawThroughTexture(views);
    }
}

bool SurfaceMeshDrawer::DrawOnSurface(const std::vector<RenderView>& views) {
    SDL_Surface* target = surface ? surface() : nullptr;
    if (!target || target->format->BytesPerPixel != 4 || SDL_LockSurface(target) != 0) {
        return false;
    }
    const SDL_PixelFormat& format = *target->format;
    PixelTarget pixels;
    pixels.pixels = static_cast<std::uint8_t*>(target->pixels);
    pixels.pitch = target->pitch;
    pixels.width = target->w;
    pixels.height = target->h;
    pixels.red = ByteOf(format.Rmask);
    pixels.green = ByteOf(format.Gmask);
    pixels.blue = ByteOf(format.Bmask);
    pixels.alpha = ByteOf(format.Amask);
    rasterizer.Draw(views, pixels);
    SDL_UnlockSurface(target);
    return true;
}

void SurfaceMeshDrawer::DrawThroughTexture(const std::vector<RenderView>& views) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        return;
    }
    if (!texture || width != textureWidth || height != textureHeight) {
        if (texture) {
            SDL_DestroyTexture(texture);
        }
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                    width, height);
        if (!texture) {
            Log::Error(std::string("cannot draw in 3D: ") + SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        textureWidth = width;
        textureHeight = height;
    }
    buffer.assign(static_cast<std::size_t>(width) * height * 4, 0);
    PixelTarget pixels;
    pixels.pixels = buffer.data();
    pixels.pitch = width * 4;
    pixels.width = width;
    pixels.height = height;
    rasterizer.Draw(views, pixels);
    SDL_UpdateTexture(texture, nullptr, buffer.data(), pixels.pitch);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
}

}  // namespace engine
