#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace tools {

/// The command line of a build tool: `--name VALUE` options, `--name` flags and, for a tool
/// that takes them, plain arguments. A lone "--help" or "-h" prints the usage to standard
/// output; a mistake is logged as an error, followed by the usage on standard error.
class ToolOptions {
public:
    /// The exit status of a command line the tool cannot run.
    static constexpr int EXIT_USAGE = 2;

    using Usage = std::function<void(std::ostream&)>;
    using Store = std::function<void(const std::string&)>;

    explicit ToolOptions(Usage usage);

    /// `--name PATH` into `into`; a required one must be given and not empty.
    void AddPath(const std::string& name, std::filesystem::path& into, bool required);
    /// `--name VALUE`, handed to `store`.
    void AddValue(const std::string& name, Store store);
    /// `--name` alone sets `into`.
    void AddFlag(const std::string& name, bool& into);
    /// Arguments that do not start with "--", in order. Without this, every argument the
    /// options do not know is a mistake.
    void AddPlainArguments(std::vector<std::filesystem::path>& into);

    /// Reads `argv` into the places given. The exit status when the tool ends here (0 after
    /// the help, EXIT_USAGE after a mistake); nothing when it goes on.
    std::optional<int> Parse(int argc, char** argv) const;

private:
    struct Option {
        std::string name;
        Store store;  // empty for a flag
        bool* flag = nullptr;
    };
    struct RequiredPath {
        std::string name;
        const std::filesystem::path* value;
    };

    bool Read(int argc, char** argv) const;
    bool HasRequired() const;
    const Option* Find(const std::string& name) const;

    Usage usage;
    std::vector<Option> options;
    std::vector<RequiredPath> required;
    std::vector<std::filesystem::path>* plainArguments = nullptr;
};

}  // namespace tools
