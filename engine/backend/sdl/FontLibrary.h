#pragma once

#include "engine/render/FontFace.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// The SDL_ttf fonts behind Fonts, each opened once per face and pixel size. Main thread only.
class FontLibrary {
public:
    /// The face at that pixel size, kept open until Fonts::Shutdown. Null (logged once per file)
    /// when its file cannot be opened.
    static TTF_Font* Font(FontFace face, int pixelSize);
    /// How many pixels a face's glyphs are widened by drawing them again, shifted sideways: the
    /// emboldening of the music signs, which SDL_ttf's bold style leaves too thin.
    static int Smear(FontFace face, int pixelSize);
};

}  // namespace engine
