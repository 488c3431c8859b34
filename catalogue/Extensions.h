#pragma once

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "catalogue/EnumNames.h"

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

    /// A copy of the vector with its x replaced.
    static glm::vec2 SetX(glm::vec2 aVec, float aXValue) { return {aXValue, aVec.y}; }
    static glm::vec3 SetX(glm::vec3 aVec, float aXValue) { return {aXValue, aVec.y, aVec.z}; }

    /// The value of enumeration T whose name equals `value` ignoring letter case ("mainscene"
    /// gives MainScene). Throws std::invalid_argument when no value has that name.
    template <typename T>
    static T ToEnum(std::string_view value) {
        for (const auto& [name, item] : EnumNames<T>::values) {
            if (std::equal(name.begin(), name.end(), value.begin(), value.end(),
                           [](char a, char b) {
                               return std::tolower(static_cast<unsigned char>(a)) ==
                                      std::tolower(static_cast<unsigned char>(b));
                           })) {
                return item;
            }
        }
        throw std::invalid_argument("'" + std::string(value) +
                                    "' names no value of the enumeration");
    }
};
