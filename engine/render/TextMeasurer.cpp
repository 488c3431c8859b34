#include "engine/render/TextMeasurer.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "engine/backend/Fonts.h"
#include "engine/render/Utf8.h"

namespace engine {

TextLayout TextMeasurer::Prepare(std::string_view utf8, bool bold) {
    TextLayout layout;
    layout.text = Utf8::Decode(utf8);
    layout.faces.reserve(layout.text.size());
    for (char32_t code : layout.text) {
        layout.faces.push_back(Fonts::FaceFor(code, bold));
    }
    return layout;
}

void TextMeasurer::At(TextLayout& layout, int pixelSize, float maxWidth) {
    pixelSize = std::max(pixelSize, 1);
    layout.pixelSize = pixelSize;
    layout.advances.resize(layout.text.size());
    // Every face the text uses counts for the line height, so lines are evenly spaced.
    bool used[5] = {};
    for (size_t i = 0; i < layout.text.size(); ++i) {
        const char32_t code = layout.text[i];
        layout.advances[i] =
            code == U'\n' ? 0.0f : Fonts::Advance(layout.faces[i], pixelSize, code);
        used[static_cast<int>(layout.faces[i])] = true;
    }
    if (layout.text.empty()) {
        used[static_cast<int>(FontFace::Regular)] = true;
    }
    int ascent = 0;
    int descent = 0;
    int skip = 0;
    for (int face = 0; face < 5; ++face) {
        if (used[face]) {
            const Fonts::LineMetrics lines = Fonts::Lines(static_cast<FontFace>(face), pixelSize);
            ascent = std::max(ascent, lines.ascent);
            descent = std::max(descent, lines.descent);
            skip = std::max(skip, lines.lineSkip);
        }
    }
    layout.ascent = ascent;
    layout.lineHeight = std::max(skip, ascent + descent);
    layout.lines = LineBreaker::Break(layout.text, layout.advances, maxWidth);
    layout.width = 0.0f;
    layout.cut = false;
    for (const LineBreaker::Line& line : layout.lines) {
        layout.width = std::max(layout.width, line.width);
        layout.cut = layout.cut || line.cut;
    }
    const int count = static_cast<int>(layout.lines.size());
    layout.height = count == 0 ? 0 : (count - 1) * layout.lineHeight + ascent + descent;
}

}  // namespace engine
