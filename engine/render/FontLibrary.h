#pragma once

#include <filesystem>

#include "engine/render/FontFace.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// The app's fonts: DejaVu Sans (regular, bold) for Latin, Greek, Cyrillic and music signs,
/// WenQuanYi Micro Hei for Chinese and Japanese (the build cuts it to the characters of the
/// shipped texts), each opened once per face and pixel size. Main thread only.
class FontLibrary {
public:
    /// Opens SDL_ttf and remembers the folder holding the font files. False when it cannot.
    static bool Initialize(const std::filesystem::path& fontsFolder);
    /// Closes every font; fonts handed out before are invalid after.
    static void Shutdown();

    /// The face that draws `code` in regular or bold text: the Latin font when it has the
    /// character, else the CJK font when that has it, else the Latin font (its missing-glyph box),
    /// with a warning naming the character the first time no font has it.
    static FontFace FaceFor(char32_t code, bool bold);
    /// The face at that pixel size, kept open until Shutdown. Null (logged once per file) when
    /// its file cannot be opened.
    static TTF_Font* Font(FontFace face, int pixelSize);

    /// How many pixels a face's glyphs are widened by drawing them again, shifted sideways: the
    /// emboldening of the music signs, which SDL_ttf's bold style leaves too thin.
    static int Smear(FontFace face, int pixelSize);

private:
    static bool Provides(FontFace face, char32_t code);
    static void WarnOfMissingCharacter(char32_t code);
};

}  // namespace engine
