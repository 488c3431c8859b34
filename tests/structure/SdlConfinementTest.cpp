// SDL stays inside engine/backend/: everything above it draws, plays and asks the system through
// the backend's interfaces, so another backend (a phone's, a test's) can stand in without the
// engine or the app changing. Tools, benchmarks and tests may use SDL directly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path SOURCE = FINGERHOLE_SOURCE_DIR;
const std::set<std::string> MAY_USE_SDL = {"tools", "bench", "tests", "build"};
const fs::path BACKEND = "engine/backend";

bool IncludesSdl(const std::string& line) {
    static const std::regex SDL_INCLUDE(R"re(^\s*#\s*include\s*[<"](SDL2/)?SDL[^>"]*[>"])re");
    return std::regex_search(line, SDL_INCLUDE);
}

bool MayUseSdl(const fs::path& relative) {
    const std::string top = relative.begin()->string();
    const std::string path = relative.generic_string();
    return MAY_USE_SDL.contains(top) || top.starts_with(".") ||
           path.starts_with(BACKEND.generic_string() + "/");
}

TEST(SdlConfinementTest, NoSdlHeaderIsIncludedAboveTheBackend) {
    std::vector<std::string> offenders;
    int scanned = 0;
    for (const auto& entry : fs::recursive_directory_iterator(SOURCE)) {
        const fs::path relative = fs::relative(entry.path(), SOURCE);
        const std::string extension = relative.extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h") ||
            MayUseSdl(relative)) {
            continue;
        }
        ++scanned;
        std::ifstream in(entry.path());
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            if (IncludesSdl(line)) {
                offenders.push_back(relative.generic_string() + ":" + std::to_string(number) +
                                    ": " + line);
            }
        }
    }
    EXPECT_GT(scanned, 100) << "no sources found under " << SOURCE;
    std::string listed;
    for (const std::string& offender : offenders) {
        listed += "\n  " + offender;
    }
    EXPECT_TRUE(offenders.empty()) << "SDL included outside engine/backend/:" << listed;
}

TEST(SdlConfinementTest, TheCheckKnowsAnSdlIncludeWhenItSeesOne) {
    for (const char* line : {"#include <SDL.h>", "#include <SDL_ttf.h>",
                             "  #  include \"SDL_image.h\"", "#include <SDL2/SDL_mixer.h>"}) {
        EXPECT_TRUE(IncludesSdl(line)) << line;
    }
    for (const char* line : {"#include <glm/glm.hpp>", "// #include <SDL.h> would be wrong here",
                             "#include \"engine/backend/sdl/SdlBackend.h\""}) {
        EXPECT_FALSE(IncludesSdl(line)) << line;
    }
    EXPECT_TRUE(MayUseSdl("engine/backend/sdl/UiRenderer.cpp"));
    EXPECT_TRUE(MayUseSdl("tools/photos/PicturePainter.cpp"));
    EXPECT_FALSE(MayUseSdl("engine/render/Sprite.cpp"));
    EXPECT_FALSE(MayUseSdl("engine/backendish/Thing.cpp"));
}

}  // namespace
