#pragma once

#include <filesystem>

#include "engine/render/FontFace.h"

namespace engine {

/// The app's fonts as far as laying text out needs them: which face draws a character, how far
/// it advances, how tall a line is. DejaVu Sans (regular, bold) for Latin, Greek, Cyrillic and
/// music signs, WenQuanYi Micro Hei for Chinese and Japanese. Main thread only.
class Fonts {
public:
    struct LineMetrics {
        int ascent = 0;
        int descent = 0;
        int lineSkip = 0;
    };

    /// Starts the font renderer and remembers the folder holding the font files. False when
    /// it cannot start.
    static bool Initialize(const std::filesystem::path& fontsFolder);
    /// Closes every font.
    static void Shutdown();

    /// The face that draws `code` in regular or bold text: the Latin font when it has the
    /// character, else the CJK font when that has it, else the Latin font (its missing-glyph box).
    static FontFace FaceFor(char32_t code, bool bold);
    /// How far the character advances the pen at that size, in pixels; 0 without a font.
    static float Advance(FontFace face, int pixelSize, char32_t code);
    /// The face's line measures at that size, in pixels; zeros without a font.
    static LineMetrics Lines(FontFace face, int pixelSize);
};

}  // namespace engine
