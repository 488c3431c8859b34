// libFuzzer target: arbitrary bytes as the program's arguments, split at NUL bytes. Parse either
// refuses with a reason or gives options inside their documented ranges.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "tests/fuzz/Promise.h"

using fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        arguments.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    CommandLine options;
    std::string error;
    if (!options.Parse(arguments, error)) {
        Require(!error.empty());
        return 0;
    }
    Require(error.empty());
    Require(options.width >= 16 && options.width <= 8192);
    Require(options.height >= 16 && options.height <= 8192);
    Require(!options.seconds || *options.seconds >= 0.0);
    return 0;
}
