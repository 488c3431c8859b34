#include "engine/backend/sdl/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/FontLibrary.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {
/// Blends the characters [begin, end) of one face onto the picture with their baseline at y.
void DrawRun(SDL_Surface* target, const TextLayout& layout, size_t begin, size_t end, float x,
             int baseline, SDL_Color colour) {
    TTF_Font* font = FontLibrary::Font(layout.faces[begin], layout.pixelSize);
    if (!font) {
        return;
    }
    const std::string run =
        Utf8::Encode(std::u32string_view(layout.text).substr(begin, end - begin));
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.c_str(), colour);
    if (!glyphs) {
        return;
    }
    SDL_Rect at{static_cast<int>(std::lround(x)), baseline - TTF_FontAscent(font), glyphs->w,
                glyphs->h};
    SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
    const int smear = FontLibrary::Smear(layout.faces[begin], layout.pixelSize);
    for (int shift = 0; shift <= smear; ++shift) {
        SDL_Rect shifted = at;
        shifted.x += shift;
        SDL_BlitSurface(glyphs, nullptr, target, &shifted);
    }
    SDL_FreeSurface(glyphs);
}

bool IsBlank(char32_t code) {
    return code == U' ' || code == U'\t' || code == U'\n';
}
}  // namespace

SDL_Surface* TextRasterizer::Render(const TextLayout& layout, float alignment, SDL_Color colour) {
    const int width = std::min(static_cast<int>(std::ceil(layout.width)), MAX_SIZE);
    const int height = std::min(layout.height, MAX_SIZE);
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) {
        return nullptr;
    }
    // The colour with no cover: blending glyphs of that colour keeps it and sets the cover.
    SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, colour.r, colour.g, colour.b, 0));
    for (size_t index = 0; index < layout.lines.size(); ++index) {
        const int top = static_cast<int>(index) * layout.lineHeight;
        if (top >= height) {
            break;
        }
        const LineBreaker::Line& line = layout.lines[index];
        float x = (static_cast<float>(width) - line.width) * alignment;
        size_t runStart = line.begin;
        float runX = x;
        for (size_t i = line.begin; i <= line.end; ++i) {
            const bool ends = i == line.end || x >= static_cast<float>(width) ||
                              layout.faces[i] != layout.faces[runStart];
            if (ends) {
                // A run of blanks draws nothing.
                const bool blank = std::all_of(layout.text.begin() + static_cast<long>(runStart),
                                               layout.text.begin() + static_cast<long>(i), IsBlank);
                if (i > runStart && !blank) {
                    DrawRun(target, layout, runStart, i, runX, top + layout.ascent, colour);
                }
                if (i == line.end || x >= static_cast<float>(width)) {
                    break;
                }
                runStart = i;
                runX = x;
            }
            x += layout.advances[i];
        }
    }
    return target;
}

}  // namespace engine
