#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// UTF-8 text drawn in its rectangle: font size in canvas units, alignment, line breaks at
/// "\n" and, with wrapping, at the rectangle's width. Glyphs missing from the Latin font
/// (Chinese, Japanese) are drawn with the CJK font.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 48.0f;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    /// Shrinks the font (down to minFontSize) until the text fits the rectangle.
    bool bestFit = false;
    float minFontSize = 16.0f;
    /// Texts that take turns with this one in its rectangle (the names an instrument title can
    /// show): best fit picks one size at which each of them fits, so the size stays the same
    /// when the text changes.
    std::vector<std::string> fitTogether;

    void DumpFields(nlohmann::json& out) const override;
};

}  // namespace engine
