#pragma once

#include "engine/render/TextLayout.h"

struct SDL_Surface;

namespace engine {

/// Draws a laid-out text into a new picture: white glyphs on transparent pixels (a tint
/// colours it), each line placed by the horizontal alignment, each run of one face drawn by
/// its font. Main thread only.
class TextRasterizer {
public:
    /// Longest side of a text picture; lines and characters beyond it are not drawn.
    static constexpr int MAX_SIZE = 4096;

    /// The picture of `layout` (the caller frees it), lines aligned by `alignment` (0 left,
    /// 0.5 centred, 1 right); null when there is nothing to draw or no font.
    static SDL_Surface* Render(const TextLayout& layout, float alignment);
};

}  // namespace engine
