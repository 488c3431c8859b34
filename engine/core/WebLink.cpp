#include "engine/core/WebLink.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace engine {

namespace {

constexpr std::string_view HTTPS = "https://";
constexpr std::string_view HTTP = "http://";
constexpr std::size_t MAX_PORT_DIGITS = 5;

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHostCharacter(char c) {
    return IsLetter(c) || IsDigit(c) || c == '-' || c == '.';
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
               return lower == (IsLetter(c) ? static_cast<char>(c | 0x20) : c);
           });
}

bool IsHost(std::string_view authority) {
    const std::size_t colon = authority.find(':');
    const std::string_view host = authority.substr(0, colon);
    if (host.empty() || host.front() == '.' || host.front() == '-' ||
        !std::all_of(host.begin(), host.end(), IsHostCharacter)) {
        return false;
    }
    if (colon == std::string_view::npos) {
        return true;
    }
    const std::string_view port = authority.substr(colon + 1);
    return !port.empty() && port.size() <= MAX_PORT_DIGITS &&
           std::all_of(port.begin(), port.end(), IsDigit);
}

// Invisible characters that reorder the text around them.
bool IsBidiControl(std::uint32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// Decodes the UTF-8 sequence at text[at], advancing `at`; absent when it is not well formed.
std::optional<std::uint32_t> NextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if ((lead >= 0x80 && lead < 0xC2) || lead > 0xF4 || at + length > text.size()) {
        return std::nullopt;
    }
    std::uint32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    static constexpr std::uint32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < SMALLEST[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return std::nullopt;
    }
    at += length;
    return code;
}

bool IsVisibleText(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<std::uint32_t> c = NextCodePoint(text, at);
        if (!c || *c <= 0x20 || (*c >= 0x7F && *c <= 0xA0) || IsBidiControl(*c)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool WebLink::IsSafe(std::string_view url, Schemes schemes) {
    if (url.size() > MAX_LENGTH) {
        return false;
    }
    std::size_t schemeLength = 0;
    if (StartsWithIgnoringCase(url, HTTPS)) {
        schemeLength = HTTPS.size();
    } else if (schemes == Schemes::HttpOrHttps && StartsWithIgnoringCase(url, HTTP)) {
        schemeLength = HTTP.size();
    } else {
        return false;
    }
    const std::string_view rest = url.substr(schemeLength);
    const std::size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
    return IsHost(rest.substr(0, authorityEnd)) && IsVisibleText(rest.substr(authorityEnd));
}

}  // namespace engine
