#pragma once

#include <string>
#include <vector>

#include "engine/render/FontFace.h"
#include "engine/render/LineBreaker.h"

namespace engine {

/// A text measured at one pixel size and broken into lines: what drawing it needs, without
/// any pixels. Sizes in pixels.
struct TextLayout {
    std::u32string text;
    /// The face and the advance of every code point of `text`.
    std::vector<FontFace> faces;
    std::vector<float> advances;
    std::vector<LineBreaker::Line> lines;
    int pixelSize = 0;
    /// The widest line.
    float width = 0.0f;
    /// From one baseline to the next, and from a line's top to its baseline.
    int lineHeight = 0;
    int ascent = 0;
    /// Of all lines, from the first one's top to the last one's bottom.
    int height = 0;
    /// Whether a word wider than the box had to be cut.
    bool cut = false;
};

}  // namespace engine
