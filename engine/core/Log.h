#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// The engine's log. Every line goes to standard error as "info: ", "warning: " or "error: "
/// followed by the message, unless a sink has been installed (tests capture lines that way).
/// Thread-safe: lines from loader threads never interleave.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    /// Replaces the output; an empty sink restores standard error. Returns the previous sink.
    static Sink SetSink(Sink sink);

    /// "info", "warning" or "error".
    static const char* LevelName(LogLevel level);
};

}  // namespace engine
