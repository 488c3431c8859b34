#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The hole string of a fingering (`NoteVariants::holesIndexes`): tokens separated by single
/// blanks, each a hole number in decimal digits counted from 0, a trailing lower-case "h"
/// marking a half-closed hole. The empty string closes no hole.
class HoleString {
public:
    struct Hole {
        int number = 0;
        bool half = false;
        bool operator==(const Hole&) const = default;
    };

    /// The holes in token order. Throws std::invalid_argument naming the first bad token when
    /// the string is malformed.
    static std::vector<Hole> Parse(std::string_view holesIndexes);

    /// Why the string is malformed, or absent when it is well-formed.
    static std::optional<std::string> Fault(std::string_view holesIndexes);
};
