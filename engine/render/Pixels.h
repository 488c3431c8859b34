#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// A picture's pixels in memory: 32-bit ARGB values (alpha in the top byte, colour not
/// premultiplied), rows from the top, `width` values a row.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
    /// Every pixel is fully opaque, so the picture can be copied without blending.
    bool opaque = false;

    uint32_t At(int x, int y) const {
        return argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

}  // namespace engine
