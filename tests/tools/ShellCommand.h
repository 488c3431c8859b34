#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace tools::test {

/// A command-line tool run through the shell, as a build script runs it.
struct CommandResult {
    int exitCode = -1;
    std::string output;  // standard output and standard error together
};

inline CommandResult RunCommand(const std::string& command) {
    CommandResult result;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 256> chunk{};
    while (std::fgets(chunk.data(), chunk.size(), pipe) != nullptr) {
        result.output += chunk.data();
    }
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace tools::test
