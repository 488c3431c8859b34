#include "bench/BenchArguments.h"

#include <unistd.h>

#include <cstdio>
#include <string_view>

namespace bench {

bool BenchArguments::Parse(int argc, char** argv, int defaultRounds) {
    std::string error;
    if (Read(argc, argv, defaultRounds, error)) {
        return true;
    }
    std::fprintf(stderr,
                 "error: %s\nusage: %s --bare PATH --app PATH --resources DIR [--rounds N] "
                 "[--app-arg ARG]...\n",
                 error.c_str(), argv[0]);
    return false;
}

bool BenchArguments::Read(int argc, char** argv, int defaultRounds, std::string& error) {
    rounds = defaultRounds;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc) {
            error = "option " + std::string(option) + " needs a value";
            return false;
        }
        const std::string value = argv[++i];
        if (option == "--bare") {
            bare = value;
        } else if (option == "--app") {
            app = value;
        } else if (option == "--resources") {
            resources = value;
        } else if (option == "--app-arg") {
            appArguments.push_back(value);
        } else if (option == "--rounds") {
            try {
                rounds = std::stoi(value);
            } catch (const std::exception&) {
                rounds = 0;
            }
            if (rounds < 1) {
                error = "--rounds needs a whole number of at least 1";
                return false;
            }
        } else {
            error = "unknown option " + std::string(option);
            return false;
        }
    }
    for (const auto& program : {bare, app}) {
        if (program.empty() || access(program.c_str(), X_OK) != 0) {
            error = "not an executable program: '" + program.string() + "'";
            return false;
        }
    }
    if (!std::filesystem::is_directory(resources)) {
        error = "not a resource folder: '" + resources.string() + "'";
        return false;
    }
    return true;
}

std::vector<std::string> BenchArguments::AppCommand(const std::filesystem::path& script,
                                                    const std::filesystem::path& prefs,
                                                    bool plain) const {
    std::vector<std::string> command = {app.string(),  "--script",         script.string(),
                                        "--resources", resources.string(), "--prefs",
                                        prefs.string()};
    if (!plain) {
        command.insert(command.end(), appArguments.begin(), appArguments.end());
    }
    return command;
}

std::string BenchArguments::AppArgumentsText() const {
    std::string text;
    for (const std::string& argument : appArguments) {
        text += (text.empty() ? "" : " ") + argument;
    }
    return text;
}

std::vector<std::string> BenchArguments::BareCommand() const {
    return {bare.string()};
}

}  // namespace bench
