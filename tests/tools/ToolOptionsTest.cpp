#include "tools/ToolOptions.h"

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"

namespace {

using tools::ToolOptions;

// The command line of a tool with two required paths, a number, a flag and plain arguments.
struct Parsed {
    std::filesystem::path input;
    std::filesystem::path output;
    int level = 0;
    bool verbose = false;
    std::vector<std::filesystem::path> files;
    std::optional<int> exitStatus;
    std::string usageStream;  // "out", "err" or empty when the usage was not printed
    std::vector<std::string> log;
};

Parsed Parse(std::vector<std::string> arguments, bool plainArguments = true) {
    Parsed parsed;
    ToolOptions options([&parsed](std::ostream& out) {
        parsed.usageStream = &out == &std::cout ? "out" : &out == &std::cerr ? "err" : "other";
    });
    options.AddPath("--input", parsed.input, true);
    options.AddPath("--output", parsed.output, true);
    options.AddValue("--level",
                     [&parsed](const std::string& value) { parsed.level = std::stoi(value); });
    options.AddFlag("--verbose", parsed.verbose);
    if (plainArguments) {
        options.AddPlainArguments(parsed.files);
    }
    arguments.insert(arguments.begin(), "tool");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    engine::LogCapture log;
    parsed.exitStatus = options.Parse(static_cast<int>(argv.size()), argv.data());
    parsed.log = log.Lines();
    return parsed;
}

TEST(ToolOptionsTest, StoresEveryKindOfArgumentInAnyOrder) {
    const Parsed parsed =
        Parse({"a.json", "--output", "out", "--verbose", "--level", "3", "--input", "in", "b"});
    EXPECT_EQ(parsed.exitStatus, std::nullopt);
    EXPECT_EQ(parsed.input, "in");
    EXPECT_EQ(parsed.output, "out");
    EXPECT_EQ(parsed.level, 3);
    EXPECT_TRUE(parsed.verbose);
    EXPECT_EQ(parsed.files, (std::vector<std::filesystem::path>{"a.json", "b"}));
    EXPECT_TRUE(parsed.usageStream.empty());
    EXPECT_TRUE(parsed.log.empty());
}

TEST(ToolOptionsTest, HelpAloneGoesToStandardOutputAndEndsWell) {
    for (const char* help : {"--help", "-h"}) {
        const Parsed parsed = Parse({help});
        EXPECT_EQ(parsed.exitStatus, 0) << help;
        EXPECT_EQ(parsed.usageStream, "out") << help;
        EXPECT_TRUE(parsed.log.empty()) << help;
    }
}

TEST(ToolOptionsTest, MistakesAreLoggedAndEndWithTheUsageOnStandardError) {
    const std::string unknown = "error: Unknown or incomplete argument ";
    const std::string missing = "error: Both --input and --output are required";
    struct Case {
        std::vector<std::string> arguments;
        bool plainArguments;
        std::string logged;
    };
    const Case cases[] = {
        {{}, true, missing},
        {{"--input", "in"}, true, missing},
        {{"--input", "", "--output", "out"}, true, missing},
        {{"--input", "in", "--output", "out", "--bogus"}, true, unknown + "\"--bogus\""},
        {{"--input", "in", "--output"}, true, unknown + "\"--output\""},
        {{"--help", "--input", "in", "--output", "out"}, true, unknown + "\"--help\""},
        {{"--input", "in", "--output", "out", "plain"}, false, unknown + "\"plain\""},
        {{"--input", "in", "--output", "out", "-h"}, false, unknown + "\"-h\""},
    };
    for (const Case& test : cases) {
        const Parsed parsed = Parse(test.arguments, test.plainArguments);
        const std::string line = testing::PrintToString(test.arguments);
        EXPECT_EQ(parsed.exitStatus, ToolOptions::EXIT_USAGE) << line;
        EXPECT_EQ(parsed.usageStream, "err") << line;
        EXPECT_EQ(parsed.log, std::vector<std::string>{test.logged}) << line;
    }
}

}  // namespace
