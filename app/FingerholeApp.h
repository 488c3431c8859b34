#pragma once

#include <string>
#include <vector>

/// The program: reads the command line, sets up resources, preferences, language and the
/// engine, registers the scenes, starts in InitScene and runs until quit. Exit status 0 for a
/// normal end, 2 when a script command could not be carried out, 1 for a fatal start-up error.
class FingerholeApp {
public:
    static int Run(const std::vector<std::string>& arguments);
    /// Registers the scenes and templates of the application.
    static void RegisterContent();
};
