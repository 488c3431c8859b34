#pragma once

#include <string_view>

#include "engine/render/TextLayout.h"

namespace engine {

/// Lays texts out with the app's fonts, from glyph advances kept per face, size and character:
/// measuring a text costs a lookup per character, never a render. Main thread only.
class TextMeasurer {
public:
    /// The text with the face of each character chosen, ready for At().
    static TextLayout Prepare(std::string_view utf8, bool bold);
    /// `prepared` measured at `pixelSize` and broken into lines no wider than `maxWidth`
    /// (<= 0: only at '\n').
    static void At(TextLayout& prepared, int pixelSize, float maxWidth);
};

}  // namespace engine
