#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

/// The one check a link passes before the app opens it: a plain web address. That is
/// "https://" (or "http://" where allowed; the scheme in any case), a host of letters, digits,
/// '-' and '.' that starts with neither of the last two, an optional ":port", then a path, query
/// or fragment of visible characters (UTF-8 beyond ASCII included). Refused: anything longer than
/// MAX_LENGTH bytes, user info before the host ("https://a@b"), blanks, control characters,
/// bidirectional controls (which can make a link read as another) and text that is not UTF-8.
class WebLink {
public:
    static constexpr std::size_t MAX_LENGTH = 2048;

    enum class Schemes { HttpsOnly, HttpOrHttps };

    static bool IsSafe(std::string_view url, Schemes schemes = Schemes::HttpOrHttps);
};

}  // namespace engine
