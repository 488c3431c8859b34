#include "engine/render/TextMeasurer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "engine/render/FontLibrary.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {
std::unordered_map<uint64_t, float>& Advances() {
    static std::unordered_map<uint64_t, float> advances;
    return advances;
}

uint64_t Key(FontFace face, int pixelSize, char32_t code) {
    return (static_cast<uint64_t>(face) << 56) | (static_cast<uint64_t>(pixelSize) << 32) | code;
}

float Advance(FontFace face, int pixelSize, char32_t code) {
    auto& known = Advances();
    const uint64_t key = Key(face, pixelSize, code);
    if (const auto found = known.find(key); found != known.end()) {
        return found->second;
    }
    int advance = 0;
    TTF_Font* font = FontLibrary::Font(face, pixelSize);
    if (!font || TTF_GlyphMetrics32(font, static_cast<Uint32>(code), nullptr, nullptr, nullptr,
                                    nullptr, &advance) != 0) {
        advance = 0;
    }
    return known[key] = static_cast<float>(advance + FontLibrary::Smear(face, pixelSize));
}
}  // namespace

TextLayout TextMeasurer::Prepare(std::string_view utf8, bool bold) {
    TextLayout layout;
    layout.text = Utf8::Decode(utf8);
    layout.faces.reserve(layout.text.size());
    for (char32_t code : layout.text) {
        layout.faces.push_back(FontLibrary::FaceFor(code, bold));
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
        layout.advances[i] = code == U'\n' ? 0.0f : Advance(layout.faces[i], pixelSize, code);
        used[static_cast<int>(layout.faces[i])] = true;
    }
    if (layout.text.empty()) {
        used[static_cast<int>(FontFace::Regular)] = true;
    }
    int ascent = 0;
    int descent = 0;
    int skip = 0;
    for (int face = 0; face < 5; ++face) {
        TTF_Font* font =
            used[face] ? FontLibrary::Font(static_cast<FontFace>(face), pixelSize) : nullptr;
        if (font) {
            ascent = std::max(ascent, TTF_FontAscent(font));
            descent = std::max(descent, -TTF_FontDescent(font));
            skip = std::max(skip, TTF_FontLineSkip(font));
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

void TextMeasurer::Clear() {
    Advances().clear();
}

}  // namespace engine
