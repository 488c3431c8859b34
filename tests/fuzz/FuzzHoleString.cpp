// libFuzzer target: arbitrary bytes as a hole string and as texts for ToIntArray. Only the
// documented failures may escape, and the two readings of a hole string must agree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/Extensions.h"
#include "catalogue/HoleString.h"
#include "tests/fuzz/Promise.h"

using fuzz::Require;

namespace {

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        lines.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return lines;
        }
        start = end + 1;
    }
}

void CheckHoleString(std::string_view text) {
    const bool wellFormed = !HoleString::Fault(text);
    std::vector<HoleString::Hole> holes;
    try {
        holes = HoleString::Parse(text);
        Require(wellFormed);
    } catch (const std::invalid_argument&) {
        Require(!wellFormed);
        return;
    }
    // A well-formed string reads the same through ToIntArray once the "h" marks are dropped.
    std::string plain;
    for (const HoleString::Hole& hole : holes) {
        Require(hole.number >= 0);
        plain += (plain.empty() ? "" : " ") + std::to_string(hole.number);
    }
    if (!holes.empty()) {
        const std::vector<int> numbers = Extensions::ToIntArray(std::string_view(plain));
        Require(numbers.size() == holes.size());
        for (std::size_t i = 0; i < holes.size(); ++i) {
            Require(numbers[i] == holes[i].number);
        }
    }
}

void CheckConversions(std::string_view text) {
    try {
        const std::vector<int> numbers = Extensions::ToIntArray(text);
        for (const int number : numbers) {
            Require(Extensions::ToInt(std::to_string(number)) == number);
        }
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) {
    }
    try {
        Extensions::ToIntArray(Lines(text));
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) {
    }
    const std::vector<int> digits =
        Extensions::ToIntArray(std::vector<char>(text.begin(), text.end()));
    Require(digits.size() == text.size());
    for (const int digit : digits) {
        Require(digit >= -1 && digit <= 9);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckHoleString(text);
    CheckConversions(text);
    return 0;
}
