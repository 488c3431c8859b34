#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

/// Breaks text into lines no wider than a box. Breaks fall after spaces, between Chinese and
/// Japanese characters, after a hyphen inside a word and at '\n'; never before a closing
/// bracket, a full stop, a comma or a small kana, never after an opening bracket. A Latin word
/// stays whole beside Chinese or Japanese text; only a word wider than the whole box is cut.
class LineBreaker {
public:
    /// One line: code points [begin, end) of the text, trailing spaces and '\n' left out.
    struct Line {
        size_t begin = 0;
        size_t end = 0;
        float width = 0.0f;
        /// Ends inside a word that is wider than the whole box.
        bool cut = false;
    };

    /// The lines of `text`, where `advances` holds every code point's advance (same length as
    /// `text`). With `maxWidth` <= 0 only '\n' breaks.
    static std::vector<Line> Break(std::u32string_view text, std::span<const float> advances,
                                   float maxWidth);
    /// Whether a line may start at code point `i` (0 < i < size) without a '\n' there.
    static bool MayBreakBefore(std::u32string_view text, size_t i);
    /// Chinese, Japanese and Korean letters and signs, full-width forms included.
    static bool IsIdeographic(char32_t code);
};

}  // namespace engine
