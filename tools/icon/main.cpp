// Draws the app's icon as a square PNG from its SVG drawing, for the icon themes that want
// a bitmap beside the scalable picture.
//
//   fingerhole_icon_renderer --svg FILE --size PIXELS --output FILE

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace {

constexpr int EXIT_USAGE = 2;
constexpr int MAX_SIZE = 4096;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

int Usage() {
    std::cerr << "usage: fingerhole_icon_renderer --svg FILE --size PIXELS --output FILE\n";
    return EXIT_USAGE;
}

}  // namespace

int main(int argc, char** argv) {
    std::string svg;
    std::string output;
    int size = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--svg") {
            svg = argv[i + 1];
        } else if (option == "--output") {
            output = argv[i + 1];
        } else if (option == "--size") {
            size = std::atoi(argv[i + 1]);
        } else {
            return Usage();
        }
    }
    if (argc % 2 == 0 || svg.empty() || output.empty() || size <= 0 || size > MAX_SIZE) {
        return Usage();
    }
    SDL_RWops* file = SDL_RWFromFile(svg.c_str(), "rb");
    if (file == nullptr) {
        std::cerr << "error: cannot read '" << svg << "': " << SDL_GetError() << "\n";
        return EXIT_FAILURE;
    }
    const std::unique_ptr<SDL_Surface, SurfaceDeleter> picture(
        IMG_LoadSizedSVG_RW(file, size, size));
    SDL_RWclose(file);
    if (!picture) {
        std::cerr << "error: '" << svg << "' is no drawing: " << IMG_GetError() << "\n";
        return EXIT_FAILURE;
    }
    if (picture->w != size || picture->h != size) {
        std::cerr << "error: '" << svg << "' is not square\n";
        return EXIT_FAILURE;
    }
    if (IMG_SavePNG(picture.get(), output.c_str()) != 0) {
        std::cerr << "error: cannot write '" << output << "': " << IMG_GetError() << "\n";
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
