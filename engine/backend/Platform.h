#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// What the engine and the app ask of the operating system besides a window, a clock and
/// sound: where the program and its settings live, and which languages the user reads. Usable
/// before any backend is open.
class Platform {
public:
    /// The folder holding the running program; empty when the system does not say.
    static std::filesystem::path ProgramFolder();
    /// The folder the system keeps this app's settings in (created if needed); empty when the
    /// system has none.
    static std::filesystem::path SettingsFolder(const std::string& app);
    /// The user's preferred languages as locale codes ("de", "zh_TW"), most preferred first.
    static std::vector<std::string> PreferredLocales();
};

}  // namespace engine
