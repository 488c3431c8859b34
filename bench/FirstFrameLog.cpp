#include "bench/FirstFrameLog.h"

#include <cstdlib>

namespace bench {

std::string FirstFrameLog::Needle(const std::string& scene) {
    return "first frame of " + scene + " drawn ";
}

std::optional<double> FirstFrameLog::ReportedSeconds(const std::string& line) {
    static const std::string MARK = " drawn ";
    const size_t at = line.find(MARK);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    const char* start = line.c_str() + at + MARK.size();
    char* end = nullptr;
    const double seconds = std::strtod(start, &end);
    return end == start ? std::nullopt : std::optional<double>(seconds);
}

}  // namespace bench
