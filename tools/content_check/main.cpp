// fingerhole_content_check [--photos] <resource-root>
// Prints one line per fault of the content in the folder and a summary; exits 1 on any fault.
#include <cstdio>
#include <string>

#include "tools/content_check/ContentChecker.h"

namespace {

const char* const USAGE =
    "usage: fingerhole_content_check [--photos] <resource-root>\n"
    "  --photos   also require a picture in FlutePhotos/ for every fingering\n";

}  // namespace

int main(int argc, char** argv) {
    bool photos = false;
    std::string root;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--photos") {
            photos = true;
        } else if (argument == "--help" || argument == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        } else if (root.empty() && !argument.starts_with("-")) {
            root = argument;
        } else {
            std::fputs(USAGE, stderr);
            return 2;
        }
    }
    if (root.empty()) {
        std::fputs(USAGE, stderr);
        return 2;
    }

    ContentChecker checker(root);
    checker.SetCheckPhotos(photos);
    const auto faults = checker.Run();
    for (const std::string& fault : faults) {
        std::printf("%s\n", fault.c_str());
    }
    if (faults.empty()) {
        std::printf("content check: OK\n");
        return 0;
    }
    std::printf("content check: %zu faults\n", faults.size());
    return 1;
}
