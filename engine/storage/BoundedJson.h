#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace engine {

/// The limits every JSON file the app reads is held to, and the parse that keeps them: a
/// hostile file can neither build a deep tree (which the writer and the walkers would recurse
/// through) nor grow past MAX_BYTES.
class BoundedJson {
public:
    static constexpr std::size_t MAX_BYTES = 4 * 1024 * 1024;
    /// Arrays and objects open at once; the catalogues need four, the stores one.
    static constexpr int MAX_NESTING = 32;

    /// Parses text, leaving out every array or object opened below MAX_NESTING and setting
    /// tooDeep when it did. Text that is not JSON gives a discarded value (is_discarded());
    /// `error` then holds the parser's message. Text longer than MAX_BYTES is not parsed and
    /// reads as not JSON.
    static nlohmann::json Parse(std::string_view text, bool& tooDeep, std::string* error = nullptr);
};

}  // namespace engine
