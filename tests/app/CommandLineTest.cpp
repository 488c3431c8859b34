#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace app::test {
namespace {

using Arguments = std::vector<std::string>;

TEST(CommandLineTest, DefaultsWithoutOptions) {
    CommandLine options;
    std::string error;
    ASSERT_TRUE(options.Parse({}, error));
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.script);
    EXPECT_FALSE(options.seconds);
    EXPECT_FALSE(options.resources);
    EXPECT_EQ(options.width, 540);
    EXPECT_EQ(options.height, 960);
}

TEST(CommandLineTest, EveryOptionIsRead) {
    CommandLine options;
    std::string error;
    ASSERT_TRUE(options.Parse({"--headless", "--script", "run.txt", "--seconds", "2.5",
                               "--resources", "res dir", "--prefs", "/tmp/p.json", "--language",
                               "German", "--size", "1080x1920", "--help", "--version"},
                              error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.script, "run.txt");
    EXPECT_EQ(options.seconds, 2.5);
    EXPECT_EQ(options.resources, "res dir");
    EXPECT_EQ(options.prefs, "/tmp/p.json");
    EXPECT_EQ(options.language, "German");
    EXPECT_EQ(options.width, 1080);
    EXPECT_EQ(options.height, 1920);
    EXPECT_TRUE(options.help);
    EXPECT_TRUE(options.version);
}

TEST(CommandLineTest, BadOptionsAreRefusedWithTheReason) {
    const std::pair<Arguments, std::string> cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--script"}, "--script needs a value"},
        {{"--headless", "--size"}, "--size needs a value"},
        {{"--seconds", "soon"}, "--seconds needs a number of seconds, not 'soon'"},
        {{"--seconds", "-1"}, "--seconds needs a number of seconds, not '-1'"},
        {{"--seconds", "nan"}, "--seconds needs a number of seconds, not 'nan'"},
        {{"--seconds", "2s"}, "--seconds needs a number of seconds, not '2s'"},
        {{"--seconds", "1e999"}, "--seconds needs a number of seconds, not '1e999'"},
        {{"--size", "540"}, "--size needs WIDTHxHEIGHT in pixels, not '540'"},
        {{"--size", "540x"}, "--size needs WIDTHxHEIGHT in pixels, not '540x'"},
        {{"--size", "x960"}, "--size needs WIDTHxHEIGHT in pixels, not 'x960'"},
        {{"--size", "-540x960"}, "--size needs WIDTHxHEIGHT in pixels, not '-540x960'"},
        {{"--size", "8x8"}, "--size needs WIDTHxHEIGHT in pixels, not '8x8'"},
        {{"--size", "540x960x2"}, "--size needs WIDTHxHEIGHT in pixels, not '540x960x2'"},
        {{"--size", "99999x960"}, "--size needs WIDTHxHEIGHT in pixels, not '99999x960'"},
        {{"headless"}, "unknown option 'headless'"},
    };
    for (const auto& [arguments, reason] : cases) {
        SCOPED_TRACE(reason);
        CommandLine options;
        std::string error;
        EXPECT_FALSE(options.Parse(arguments, error));
        EXPECT_EQ(error, reason);
    }
}

TEST(CommandLineTest, UsageNamesEveryOption) {
    const std::string usage = CommandLine::Usage();
    for (const char* option : {"--headless", "--script", "--seconds", "--resources", "--prefs",
                               "--language", "--size", "--help", "--version"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace app::test
