#pragma once

#include <optional>
#include <string>
#include <vector>

/// The program's options. Parse reports the first problem in `error`.
class CommandLine {
public:
    bool headless = false;
    /// Lay the main screen out for a notched screen (overrides the build setting).
    bool notched = false;
    /// Open the main screen in its 3D version (for this run; the 2D/3D switch still works).
    bool is3D = false;
    std::optional<std::string> script;
    std::optional<double> seconds;
    std::optional<std::string> resources;
    std::optional<std::string> prefs;
    std::optional<std::string> language;
    /// A WAV file that Listen hears instead of the microphone.
    std::optional<std::string> listenFile;
    int width = 540;
    int height = 960;
    bool help = false;
    bool version = false;

    /// False with `error` set when an option is unknown, lacks its value or has a bad one.
    bool Parse(const std::vector<std::string>& arguments, std::string& error);
    static const char* Usage();
};
