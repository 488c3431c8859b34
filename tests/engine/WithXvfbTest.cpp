// The script that runs the GL tests on a private X display, with stand-in servers that start,
// fail, hang or end at the wrong time: the command's exit status comes through, and every
// trouble with the server is said.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/tools/ShellCommand.h"
#include "tests/utility/TempFolder.h"

namespace engine::test {
namespace {

struct Case {
    const char* what;
    // The stand-in "Xvfb": a shell script that gets the display's pipe as descriptor 3.
    const char* server;
    const char* command;
    int status;
    std::vector<std::string> said;
    std::vector<std::string> unsaid;
};

TEST(WithXvfbTest, TheCommandsStatusComesThroughAndServerTroubleIsSaid) {
    const Case cases[] = {
        {"a server that starts",
         "echo 7 >&3; exec sleep 60",
         "echo on $DISPLAY; exit 5",
         5,
         {"on :7"},
         {"with-xvfb:"}},
        {"a server that ends during the run",
         "echo 7 >&3; sleep 0.2; echo 'Fatal server error: lost' >&2; exit 1",
         "sleep 1; echo ran",
         0,
         {"ran", "display :7 ended while the command ran (exit status 1)",
          "Fatal server error: lost"},
         {}},
        {"a server that never starts",
         "echo 'Fatal server error: no socket' >&2; exit 1",
         "echo ran",
         1,
         {"attempt 3 of 3: the server ended before it was ready (exit status 1)",
          "Fatal server error: no socket", "did not start in 3 attempts"},
         {"ran"}},
        {"a server that hangs",
         "exec sleep 60",
         "echo ran",
         1,
         {"attempt 1 of 3: the server was not ready after 1 s", "did not start in 3 attempts"},
         {"ran"}},
        {"a server that starts on the second attempt",
         "if [ -e \"$0.tried\" ]; then echo 3 >&3; exec sleep 60; fi; : > \"$0.tried\"; exit 1",
         "echo ran on $DISPLAY",
         0,
         {"attempt 1 of 3: the server ended before it was ready", "ran on :3"},
         {"attempt 2 of 3"}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::filesystem::path server = folder.Path() / "Xvfb";
        std::ofstream(server) << "#!/bin/sh\n" << c.server << "\n";
        std::filesystem::permissions(server, std::filesystem::perms::owner_all);
        const tools::test::CommandResult result = tools::test::RunCommand(
            "PATH='" + folder.Path().string() + "':\"$PATH\" WITH_XVFB_START_SECONDS=1 '" +
            FINGERHOLE_WITH_XVFB + "' sh -c '" + c.command + "'");
        EXPECT_EQ(result.exitCode, c.status) << c.what << ":\n" << result.output;
        for (const std::string& text : c.said) {
            EXPECT_NE(result.output.find(text), std::string::npos)
                << c.what << ": no \"" << text << "\" in\n"
                << result.output;
        }
        for (const std::string& text : c.unsaid) {
            EXPECT_EQ(result.output.find(text), std::string::npos)
                << c.what << ": \"" << text << "\" in\n"
                << result.output;
        }
    }
}

}  // namespace
}  // namespace engine::test
