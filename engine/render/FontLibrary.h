#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// The app's fonts, opened once per pixel size: DejaVu Sans (regular, bold) for Latin, Greek,
/// Cyrillic and music signs, WenQuanYi Micro Hei for Chinese and Japanese. The build cuts the
/// latter to the characters of the shipped texts. Main thread only.
class FontLibrary {
public:
    /// Opens SDL_ttf and remembers the folder holding the font files. False when it cannot.
    static bool Initialize(const std::filesystem::path& fontsFolder);
    static void Shutdown();

    /// The font for `text` at that pixel size: the CJK font when the Latin font lacks one of
    /// its characters, with a warning naming each character that neither font has (once per
    /// character). Null (logged once) when no font file can be opened.
    static TTF_Font* FontFor(const std::string& text, bool bold, int pixelSize);

private:
    static TTF_Font* Open(const std::string& file, int pixelSize);
    static bool LatinCovers(const std::string& text);
    static void WarnOfMissingCharacters(const std::string& text);
};

}  // namespace engine
