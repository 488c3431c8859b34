#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

/// The command line the benchmark drivers share:
/// `--bare PATH --app PATH --resources DIR [--rounds N]`.
class BenchArguments {
public:
    std::filesystem::path bare;
    std::filesystem::path app;
    std::filesystem::path resources;
    int rounds = 0;

    /// Fills the fields from `argv`; false with a reason when something is missing or wrong.
    bool Parse(int argc, char** argv, int defaultRounds, std::string& error);
    static std::string Usage(const char* program);

    /// The app's command line for a windowed run of `script`, with its preferences kept in
    /// `prefs` so that no run touches the user's store.
    std::vector<std::string> AppCommand(const std::filesystem::path& script,
                                        const std::filesystem::path& prefs) const;
    std::vector<std::string> BareCommand() const;
};

}  // namespace bench
