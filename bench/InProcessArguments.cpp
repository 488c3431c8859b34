#include "bench/InProcessArguments.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace bench {

bool InProcessArguments::Parse(int argc, char** argv, const std::string& countName,
                               int defaultCount) {
    count = defaultCount;
    resources = FINGERHOLE_RESOURCES_DIR;
    const std::string countOption = "--" + countName;
    bool valid = true;
    for (int i = 1; valid && i < argc; ++i) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc) {
            valid = false;
        } else if (option == countOption) {
            count = std::atoi(argv[++i]);
        } else if (option == "--resources") {
            resources = argv[++i];
        } else if (option == "--size") {
            valid =
                std::sscanf(argv[++i], "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
        } else {
            valid = false;
        }
    }
    if (!valid || count < 1) {
        std::fprintf(stderr, "usage: %s [%s N] [--resources DIR] [--size WxH]\n", argv[0],
                     countOption.c_str());
        return false;
    }
    return true;
}

}  // namespace bench
