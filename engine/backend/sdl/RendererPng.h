#pragma once

#include <string>

struct SDL_Renderer;

namespace engine {

/// Screen captures of an SDL renderer's frame.
class RendererPng {
public:
    /// Writes what the renderer shows as a PNG file; false with the reason logged as an error.
    static bool Save(SDL_Renderer* renderer, const std::string& file);
};

}  // namespace engine
