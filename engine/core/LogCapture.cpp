#include "engine/core/LogCapture.h"

#include <algorithm>

namespace engine {

LogCapture::LogCapture() {
    previous = Log::SetSink([this](LogLevel level, const std::string& message) {
        lines.push_back(std::string(Log::LevelName(level)) + ": " + message);
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous)); }

int LogCapture::Count(LogLevel level, const std::string& message) const {
    const std::string wanted = std::string(Log::LevelName(level)) + ": " + message;
    return static_cast<int>(std::count(lines.begin(), lines.end(), wanted));
}

int LogCapture::CountContaining(LogLevel level, const std::string& fragment) const {
    const std::string prefix = std::string(Log::LevelName(level)) + ": ";
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.rfind(prefix, 0) == 0 && l.find(fragment, prefix.size()) != std::string::npos;
    }));
}

}  // namespace engine
