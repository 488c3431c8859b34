#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace e2e::test {

/// One run of the real program from outside, as a user or a checker would start it.
class ProgramRun {
public:
    /// Exit status (-1 when it did not exit normally) and what it wrote on standard error.
    struct Outcome {
        int status = -1;
        std::string errors;
    };

    /// Runs the program with `arguments` in `folder` (relative paths resolve there), keeping its
    /// standard error in folder/stderr.txt, and waits for it.
    static Outcome Run(const std::vector<std::string>& arguments,
                       const std::filesystem::path& folder);
    /// The same with another copy of the program, such as an installed one.
    static Outcome Run(const std::filesystem::path& program,
                       const std::vector<std::string>& arguments,
                       const std::filesystem::path& folder);
};

}  // namespace e2e::test
