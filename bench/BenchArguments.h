#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

/// The command line the benchmark drivers share:
/// `--bare PATH --app PATH --resources DIR [--rounds N] [--app-arg ARG]...`; each `--app-arg`
/// adds one argument to the app's command line (`--app-arg --3d`: the 3D version).
class BenchArguments {
public:
    std::filesystem::path bare;
    std::filesystem::path app;
    std::filesystem::path resources;
    int rounds = 0;
    std::vector<std::string> appArguments;

    /// Fills the fields from `argv`; false, with the reason and the usage printed, when
    /// something is missing or wrong.
    bool Parse(int argc, char** argv, int defaultRounds);

    /// The app's command line for a windowed run of `script`, with its preferences kept in
    /// `prefs` so that no run touches the user's store; the `--app-arg` arguments follow
    /// unless `plain`.
    std::vector<std::string> AppCommand(const std::filesystem::path& script,
                                        const std::filesystem::path& prefs,
                                        bool plain = false) const;
    /// The `--app-arg` arguments joined by spaces, for the printed figures' headings.
    std::string AppArgumentsText() const;
    std::vector<std::string> BareCommand() const;

private:
    bool Read(int argc, char** argv, int defaultRounds, std::string& error);
};

}  // namespace bench
