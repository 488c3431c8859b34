#pragma once

#include <functional>
#include <string>
#include <vector>

/// The program: reads the command line, sets up resources, preferences, language and the
/// engine, registers the scenes, starts in InitScene and runs until quit. Exit status 0 for a
/// normal end, 2 when a script command could not be carried out, 1 for a fatal start-up error.
class FingerholeApp {
public:
    /// Registers the scenes once the engine runs; told whether the command line asked for the
    /// notched layout and for the 3D version. The program knows no scene but the first one's
    /// name, "InitScene".
    using ContentRegistration = std::function<void(bool notchedScreen, bool is3D)>;

    static int Run(const std::vector<std::string>& arguments,
                   const ContentRegistration& registerContent);
};
