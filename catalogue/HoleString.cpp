#include "catalogue/HoleString.h"

#include <charconv>
#include <stdexcept>

namespace {

HoleString::Hole ParseToken(std::string_view token, int position) {
    const std::string where = "token " + std::to_string(position);
    if (token.empty()) {
        throw std::invalid_argument(where + " is empty (a doubled, leading or trailing blank)");
    }
    HoleString::Hole hole;
    std::string_view digits = token;
    if (digits.back() == 'h') {
        hole.half = true;
        digits.remove_suffix(1);
    }
    const char* end = digits.data() + digits.size();
    const auto result = std::from_chars(digits.data(), end, hole.number);
    const bool onlyDigits =
        !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    if (!onlyDigits || result.ec != std::errc{} || result.ptr != end) {
        throw std::invalid_argument(where + " '" + std::string(token) +
                                    "' is not a hole number with an optional trailing 'h'");
    }
    return hole;
}

}  // namespace

std::vector<HoleString::Hole> HoleString::Parse(std::string_view holesIndexes) {
    std::vector<Hole> holes;
    if (holesIndexes.empty()) {
        return holes;
    }
    std::size_t start = 0;
    for (int position = 1;; ++position) {
        const std::size_t blank = holesIndexes.find(' ', start);
        holes.push_back(ParseToken(holesIndexes.substr(start, blank - start), position));
        if (blank == std::string_view::npos) {
            return holes;
        }
        start = blank + 1;
    }
}

std::optional<std::string> HoleString::Fault(std::string_view holesIndexes) {
    try {
        Parse(holesIndexes);
        return std::nullopt;
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
}
