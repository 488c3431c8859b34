#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

/// Collects log lines while it lives, then restores the previous sink. Lines are kept as
/// "level: message" so tests can compare them with what a user would read on stderr.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines; }
    /// Number of captured lines equal to "level: message".
    int Count(LogLevel level, const std::string& message) const;
    /// Number of captured lines of that level containing the fragment.
    int CountContaining(LogLevel level, const std::string& fragment) const;
    void Clear() { lines.clear(); }

private:
    std::vector<std::string> lines;
    Log::Sink previous;
};

}  // namespace engine
