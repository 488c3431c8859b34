#include "tools/ToolOptions.h"

#include <iostream>
#include <utility>

#include "engine/core/Log.h"

namespace tools {

ToolOptions::ToolOptions(Usage usage) : usage(std::move(usage)) {}

void ToolOptions::AddPath(const std::string& name, std::filesystem::path& into, bool required) {
    AddValue(name, [&into](const std::string& value) { into = value; });
    if (required) {
        this->required.push_back({name, &into});
    }
}

void ToolOptions::AddValue(const std::string& name, Store store) {
    options.push_back({name, std::move(store)});
}

void ToolOptions::AddFlag(const std::string& name, bool& into) {
    options.push_back({name, {}, &into});
}

void ToolOptions::AddPlainArguments(std::vector<std::filesystem::path>& into) {
    plainArguments = &into;
}

std::optional<int> ToolOptions::Parse(int argc, char** argv) const {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        usage(std::cout);
        return EXIT_SUCCESS;
    }
    if (!Read(argc, argv) || !HasRequired()) {
        usage(std::cerr);
        return EXIT_USAGE;
    }
    return std::nullopt;
}

bool ToolOptions::Read(int argc, char** argv) const {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const Option* option = Find(argument);
        if (option && option->flag) {
            *option->flag = true;
        } else if (option && i + 1 < argc) {
            option->store(argv[++i]);
        } else if (plainArguments && !argument.starts_with("--")) {
            plainArguments->emplace_back(argument);
        } else {
            engine::Log::Error("Unknown or incomplete argument \"" + argument + "\"");
            return false;
        }
    }
    return true;
}

bool ToolOptions::HasRequired() const {
    bool complete = true;
    std::string names;
    for (std::size_t i = 0; i < required.size(); ++i) {
        complete = complete && !required[i].value->empty();
        names += (i == 0 ? "" : i + 1 == required.size() ? " and " : ", ") + required[i].name;
    }
    if (!complete) {
        engine::Log::Error((required.size() == 2 ? "Both " : "") + names +
                           (required.size() == 1 ? " is required" : " are required"));
    }
    return complete;
}

const ToolOptions::Option* ToolOptions::Find(const std::string& name) const {
    for (const Option& option : options) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

}  // namespace tools
