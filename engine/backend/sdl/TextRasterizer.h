#pragma once

#include "engine/render/TextLayout.h"

struct SDL_Surface;
struct SDL_Color;

namespace engine {

/// Draws a laid-out text into a new picture: glyphs of one colour on transparent pixels, each
/// line placed by the horizontal alignment, each run of one face drawn by its font. Main thread
/// only.
class TextRasterizer {
public:
    /// Longest side of a text picture; lines and characters beyond it are not drawn.
    static constexpr int MAX_SIZE = 4096;

    /// The picture of `layout` in `colour` (the caller frees it; ARGB8888), lines aligned by
    /// `alignment` (0 left, 0.5 centred, 1 right); null when there is nothing to draw or no font.
    static SDL_Surface* Render(const TextLayout& layout, float alignment, SDL_Color colour);
};

}  // namespace engine
