#include "catalogue/Extensions.h"

#include <charconv>
#include <stdexcept>

namespace {

constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(WHITE_SPACE);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(WHITE_SPACE);
    return text.substr(first, last - first + 1);
}

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

int Extensions::ToInt(std::string_view text) {
    std::string_view number = Trimmed(text);
    const bool negative = !number.empty() && number.front() == '-';
    if (!number.empty() && (number.front() == '+' || negative)) {
        number.remove_prefix(1);
    }
    if (!IsDigits(number)) {
        throw std::invalid_argument("'" + std::string(text) + "' is not a decimal integer");
    }
    // Parsing with the sign keeps INT_MIN readable.
    const std::string_view signedDigits(negative ? number.data() - 1 : number.data(),
                                        number.size() + (negative ? 1 : 0));
    int result = 0;
    const auto [end, error] =
        std::from_chars(signedDigits.data(), signedDigits.data() + signedDigits.size(), result);
    if (error == std::errc::result_out_of_range) {
        throw std::out_of_range("'" + std::string(text) + "' is outside the 32-bit integer range");
    }
    if (error != std::errc{} || end != signedDigits.data() + signedDigits.size()) {
        throw std::invalid_argument("'" + std::string(text) + "' is not a decimal integer");
    }
    return result;
}

std::vector<int> Extensions::ToIntArray(const std::vector<std::string>& value) {
    std::vector<int> result;
    result.reserve(value.size());
    for (const std::string& text : value) {
        result.push_back(ToInt(text));
    }
    return result;
}

std::vector<int> Extensions::ToIntArray(std::string_view value) {
    std::vector<int> result;
    std::size_t start = 0;
    while (true) {
        const std::size_t blank = value.find(' ', start);
        result.push_back(ToInt(value.substr(start, blank - start)));
        if (blank == std::string_view::npos) {
            return result;
        }
        start = blank + 1;
    }
}

std::vector<int> Extensions::ToIntArray(const std::vector<char>& value) {
    std::vector<int> result;
    result.reserve(value.size());
    for (const char c : value) {
        result.push_back(c >= '0' && c <= '9' ? c - '0' : -1);
    }
    return result;
}
