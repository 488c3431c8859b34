#include "tools/photos/PalettePng.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/photos/PhotoTestSupport.h"
#include "tests/utility/TempFolder.h"
#include "tools/photos/FingeringPictureRenderer.h"

namespace photos {
namespace {

// What the palette and its dithering may change: on average about one step of 255; dithering
// puts a stray pixel here and there along a hard edge, never a patch.
constexpr double MAX_MEAN_DIFFERENCE = 1.5;
constexpr int LARGE_DIFFERENCE = 24;
constexpr double MAX_LARGE_SHARE = 0.001;
constexpr int PNG_COLOUR_TYPE_OFFSET = 25;
constexpr char PNG_PALETTE = 3;

TEST(PalettePng, StoresAFingeringPictureWithAPaletteThatDecodesCloseToTheOriginal) {
    TempFolder folder;
    const FingeringPictureRenderer renderer(InstrumentLook::ForInstrument("AltoBaroque"));
    const SurfacePtr original = renderer.Render(Fingering::Read("0 1 2 4", false));
    const auto file = folder.Path() / "picture.png";
    const auto full = folder.Path() / "full.png";
    std::string error;

    ASSERT_TRUE(PalettePng::Save(original.get(), file, error)) << error;

    std::ifstream in(file, std::ios::binary);
    std::string header(PNG_COLOUR_TYPE_OFFSET + 1, '\0');
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    EXPECT_EQ(header[PNG_COLOUR_TYPE_OFFSET], PNG_PALETTE);
    ASSERT_EQ(IMG_SavePNG(original.get(), full.c_str()), 0);
    EXPECT_LT(std::filesystem::file_size(file) * 2, std::filesystem::file_size(full));

    const SurfacePtr loaded(IMG_Load(file.c_str()));
    ASSERT_TRUE(loaded) << IMG_GetError();
    const SurfacePtr decoded(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_EQ(decoded->w, original->w);
    ASSERT_EQ(decoded->h, original->h);
    // Colours are compared as they show, weighted by their cover: a clear pixel's colour is
    // never seen.
    long long total = 0;
    long long large = 0;
    for (int y = 0; y < original->h; ++y) {
        const auto* a = static_cast<const Uint8*>(original->pixels) + y * original->pitch;
        const auto* b = static_cast<const Uint8*>(decoded->pixels) + y * decoded->pitch;
        for (int x = 0; x < original->w * 4; x += 4) {
            for (int channel = 0; channel < 4; ++channel) {
                const int shown = channel == 3 ? 255 : 0;
                const int before = (a[x + channel] * std::max(int(a[x + 3]), shown)) / 255;
                const int after = (b[x + channel] * std::max(int(b[x + 3]), shown)) / 255;
                total += std::abs(before - after);
                large += std::abs(before - after) > LARGE_DIFFERENCE;
            }
        }
    }
    const double values = double(original->w) * original->h * 4;
    EXPECT_LT(double(total) / values, MAX_MEAN_DIFFERENCE);
    EXPECT_LT(double(large) / values, MAX_LARGE_SHARE) << large << " large differences";
}

TEST(PalettePng, ReportsAFileItCannotWrite) {
    TempFolder folder;
    const SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32));
    std::string error;
    EXPECT_FALSE(PalettePng::Save(picture.get(), folder.Path() / "missing" / "p.png", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace photos
