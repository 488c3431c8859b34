#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Small conversions shared by the whole application.
class Extensions {
public:
    /// One integer per text, in order. Each text is a decimal integer with an optional leading
    /// sign and white space around it. Throws std::invalid_argument for a text that is no such
    /// number (the empty text included) and std::out_of_range outside the 32-bit range.
    static std::vector<int> ToIntArray(const std::vector<std::string>& value);

    /// Splits value at every blank (U+0020), keeping empty pieces, and converts each piece by
    /// the rule above, so "1  2", " 1", "1 " and "2h" throw std::invalid_argument.
    static std::vector<int> ToIntArray(std::string_view value);

    /// The digit value of every character (0 to 9), or -1 for a character that is no digit.
    static std::vector<int> ToIntArray(const std::vector<char>& value);

    /// One text read by the ToIntArray rule; throws as ToIntArray does.
    static int ToInt(std::string_view text);
};
