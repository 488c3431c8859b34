#include "engine/render/LineBreaker.h"

#include <algorithm>

namespace engine {

namespace {
constexpr size_t NONE = static_cast<size_t>(-1);

bool IsSpace(char32_t code) {
    return code == U' ' || code == U'\t' || code == 0x3000;
}

/// Signs a line must not start with: closing brackets and quotes, stops, commas, the
/// Japanese small kana, iteration marks and the long-vowel mark.
bool MayNotStartLine(char32_t code) {
    static constexpr std::u32string_view SIGNS =
        U")]}>,.:;!?%’”»›…‥"
        U"）］｝〉》」』】〕〗〙〛、。，．：；！？・ー‐゠～"
        U"ゝゞヽヾ々〻"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
        U"ｧｨｩｪｫｬｭｮｯｰ､｡｣";
    return SIGNS.find(code) != std::u32string_view::npos || (code >= 0x31F0 && code <= 0x31FF);
}

/// Signs a line must not end with: opening brackets and quotes.
bool MayNotEndLine(char32_t code) {
    static constexpr std::u32string_view SIGNS = U"([{<‘“«‹（［｛〈《「『【〔〖〘〚｢";
    return SIGNS.find(code) != std::u32string_view::npos;
}

bool IsHyphen(char32_t code) {
    return code == U'-' || code == 0x2010 || code == 0x2013;
}
}  // namespace

bool LineBreaker::IsIdeographic(char32_t code) {
    return (code >= 0x2E80 && code <= 0x2FDF) ||  // radicals
           (code >= 0x3000 && code <= 0x30FF) ||  // signs, hiragana, katakana
           (code >= 0x3100 && code <= 0x31FF) ||  // bopomofo, small katakana
           (code >= 0x3400 && code <= 0x4DBF) ||  // extension A
           (code >= 0x4E00 && code <= 0x9FFF) ||  // unified ideographs
           (code >= 0xAC00 && code <= 0xD7AF) ||  // hangul
           (code >= 0xF900 && code <= 0xFAFF) ||  // compatibility ideographs
           (code >= 0xFF00 && code <= 0xFFEF) ||  // full- and half-width forms
           (code >= 0x20000 && code <= 0x3FFFF);  // supplementary ideographs
}

bool LineBreaker::MayBreakBefore(std::u32string_view text, size_t i) {
    const char32_t before = text[i - 1];
    const char32_t at = text[i];
    if (IsSpace(at) || MayNotStartLine(at) || MayNotEndLine(before)) {
        return false;
    }
    if (IsSpace(before) || IsIdeographic(before) || IsIdeographic(at)) {
        return true;
    }
    // "Flöten-Griff" may break after its hyphen; a leading "-5" stays whole.
    return IsHyphen(before) && i >= 2 && !IsSpace(text[i - 2]) && !IsHyphen(text[i - 2]);
}

std::vector<LineBreaker::Line> LineBreaker::Break(std::u32string_view text,
                                                  std::span<const float> advances, float maxWidth) {
    // Running sums make the width of any stretch one subtraction.
    std::vector<double> sums(text.size() + 1, 0.0);
    for (size_t i = 0; i < text.size(); ++i) {
        sums[i + 1] = sums[i] + (i < advances.size() ? advances[i] : 0.0f);
    }
    const auto width = [&sums](size_t begin, size_t end) {
        return static_cast<float>(sums[end] - sums[begin]);
    };
    std::vector<Line> lines;
    const auto emit = [&](size_t begin, size_t end, bool cut = false) {
        while (end > begin && IsSpace(text[end - 1])) {
            --end;
        }
        lines.push_back(Line{begin, end, width(begin, end), cut});
    };
    const bool wrapping = maxWidth > 0.0f;
    size_t lineStart = 0;
    size_t lastBreak = NONE;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\n') {
            emit(lineStart, i);
            lineStart = i + 1;
            lastBreak = NONE;
            continue;
        }
        if (i > lineStart && MayBreakBefore(text, i)) {
            lastBreak = i;
        }
        // Spaces may hang past the edge; they are cut from the line's end.
        if (!wrapping || IsSpace(text[i]) || width(lineStart, i + 1) <= maxWidth) {
            continue;
        }
        if (lastBreak != NONE) {
            emit(lineStart, lastBreak);
            lineStart = lastBreak;
            lastBreak = NONE;
        }
        if (i > lineStart && width(lineStart, i + 1) > maxWidth) {
            // No break allowed in a stretch wider than the box: cut it at the edge.
            emit(lineStart, i, true);
            lineStart = i;
        }
    }
    emit(lineStart, text.size());
    return lines;
}

}  // namespace engine
