#pragma once

#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

/// Screen captures of an SDL renderer's frame.
class RendererPng {
public:
    /// Writes what the renderer shows as a PNG file; false with `error` set to the reason.
    static bool Save(SDL_Renderer* renderer, const std::string& file, std::string& error);
    /// Writes a frame already in memory, in any 32-bit format, with no copy of it.
    static bool SaveSurface(const SDL_Surface& surface, const std::string& file,
                            std::string& error);
};

}  // namespace engine
