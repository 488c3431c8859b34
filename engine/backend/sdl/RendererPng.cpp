#include "engine/backend/sdl/RendererPng.h"

#include <SDL.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct PngTarget {
    std::FILE* file = nullptr;
    std::string error;
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    static_cast<PngTarget*>(png_get_error_ptr(png))->error = message ? message : "unknown error";
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp message) {
    Log::Warning(std::string("screen capture: libpng: ") + (message ? message : ""));
}

/// Encodes the surface one row at a time, each converted on its own into `row`, so the capture
/// costs one row of memory beside the frame instead of a second frame.
bool EncodeRows(const SDL_Surface& surface, PngTarget& target) {
    const auto width = static_cast<png_uint_32>(surface.w);
    std::vector<png_byte> row(static_cast<std::size_t>(surface.w) * 4);
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &target, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(png ? &png : nullptr, nullptr);
        target.error = "out of memory";
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, target.file);
    png_set_IHDR(png, info, width, static_cast<png_uint_32>(surface.h), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const auto* pixels = static_cast<const Uint8*>(surface.pixels);
    for (int y = 0; y < surface.h; ++y) {
        SDL_ConvertPixels(surface.w, 1, surface.format->format, pixels + y * surface.pitch,
                          surface.pitch, SDL_PIXELFORMAT_RGBA32, row.data(),
                          static_cast<int>(row.size()));
        // A frame is opaque; blending into a target with an alpha channel can leave it at 253.
        for (std::size_t x = 3; x < row.size(); x += 4) {
            row[x] = 255;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
}  // namespace

bool RendererPng::Save(SDL_Renderer* renderer, const std::string& file, std::string& error) {
    int width = 0, height = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
        error = "no frame to read";
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    const bool read = surface && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                                      surface->pixels, surface->pitch) == 0;
    if (!read) {
        if (surface) {
            SDL_FreeSurface(surface);
        }
        error = SDL_GetError();
        return false;
    }
    const bool saved = SaveSurface(*surface, file, error);
    SDL_FreeSurface(surface);
    return saved;
}

bool RendererPng::SaveSurface(const SDL_Surface& surface, const std::string& file,
                              std::string& error) {
    PngTarget target;
    target.file = std::fopen(file.c_str(), "wb");
    if (!target.file) {
        error = "cannot open the file for writing";
        return false;
    }
    const bool encoded = EncodeRows(surface, target);
    const bool closed = std::fclose(target.file) == 0;
    if (!encoded || !closed) {
        std::remove(file.c_str());
        error = encoded ? std::string("cannot finish writing the file") : target.error;
        return false;
    }
    return true;
}

}  // namespace engine
