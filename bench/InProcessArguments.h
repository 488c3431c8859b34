#pragma once

#include <filesystem>
#include <string>

namespace bench {

/// The command line of an in-process bench: how many samples (`--<countName> N`), where the
/// runtime resources are (`--resources DIR`) and the window size (`--size WxH`).
class InProcessArguments {
public:
    int count = 0;
    std::filesystem::path resources;
    int width = 1080;
    int height = 1920;

    /// Fills the fields; false (with the usage printed) when an option is unknown, lacks its
    /// value or the count is below 1.
    bool Parse(int argc, char** argv, const std::string& countName, int defaultCount);
};

}  // namespace bench
