#pragma once

#include <optional>
#include <string>

namespace bench {

/// Reads the line both the engine and the bare program write when a scene's first frame has
/// been presented: "info: first frame of <scene> drawn <s> s after start".
class FirstFrameLog {
public:
    /// The part of the line that identifies `scene`.
    static std::string Needle(const std::string& scene);
    /// The seconds the program reports itself (counted from its static initialisation).
    static std::optional<double> ReportedSeconds(const std::string& line);
};

}  // namespace bench
