#pragma once

#include <string>
#include <string_view>

namespace engine {

/// UTF-8 text to code points and back.
class Utf8 {
public:
    /// The code points of `text`; a malformed or cut-off byte sequence becomes one U+FFFD.
    static std::u32string Decode(std::string_view text);
    /// `text` as UTF-8.
    static std::string Encode(std::u32string_view text);
};

}  // namespace engine
