#pragma once

#include <cstdint>
#include <cstdlib>
#include <ostream>

#include <SDL.h>
#include <glm/vec2.hpp>

#include "tools/photos/Colour.h"

namespace photos {

inline std::ostream& operator<<(std::ostream& out, const Colour& c) {
    return out << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a)
               << ")";
}

namespace test {

/// The pixel of an RGBA32 surface under a point given in picture pixels.
inline Colour PixelAt(const SDL_Surface* surface, glm::vec2 point) {
    const int x = static_cast<int>(point.x);
    const int y = static_cast<int>(point.y);
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    const std::uint8_t* pixel = row + 4 * x;
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

/// Every channel within tolerance.
inline bool Near(Colour a, Colour b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

}  // namespace test
}  // namespace photos
