#include "tools/photos/PalettePng.h"

#include <SDL_image.h>
#include <libimagequant.h>

#include <memory>
#include <vector>

#include "tools/FunctionDeleter.h"
#include "tools/photos/PicturePainter.h"

namespace photos {

namespace {

using Attributes = std::unique_ptr<liq_attr, tools::FunctionDeleter<liq_attr_destroy>>;
using Image = std::unique_ptr<liq_image, tools::FunctionDeleter<liq_image_destroy>>;
using Result = std::unique_ptr<liq_result, tools::FunctionDeleter<liq_result_destroy>>;

constexpr float FULL_DITHERING = 1.0f;

}  // namespace

bool PalettePng::Save(SDL_Surface* picture, const std::filesystem::path& file, std::string& error) {
    const SurfacePtr rgba(SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    std::vector<void*> rows(static_cast<std::size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y) {
        rows[static_cast<std::size_t>(y)] = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch;
    }
    const Attributes attributes(liq_attr_create());
    liq_set_max_colors(attributes.get(), MAX_COLOURS);
    liq_set_quality(attributes.get(), MIN_QUALITY, TARGET_QUALITY);
    const Image image(
        liq_image_create_rgba_rows(attributes.get(), rows.data(), rgba->w, rgba->h, 0));
    liq_result* quantised = nullptr;
    if (!image || liq_image_quantize(image.get(), attributes.get(), &quantised) != LIQ_OK) {
        error = "no palette of " + std::to_string(MAX_COLOURS) + " colours comes close enough";
        return false;
    }
    const Result result(quantised);
    liq_set_dithering_level(result.get(), FULL_DITHERING);

    const SurfacePtr indexed(
        SDL_CreateRGBSurfaceWithFormat(0, rgba->w, rgba->h, 8, SDL_PIXELFORMAT_INDEX8));
    if (!indexed) {
        error = SDL_GetError();
        return false;
    }
    std::vector<unsigned char*> indexRows(static_cast<std::size_t>(indexed->h));
    for (int y = 0; y < indexed->h; ++y) {
        indexRows[static_cast<std::size_t>(y)] =
            static_cast<unsigned char*>(indexed->pixels) + y * indexed->pitch;
    }
    if (liq_write_remapped_image_rows(result.get(), image.get(), indexRows.data()) != LIQ_OK) {
        error = "the picture could not be mapped to its palette";
        return false;
    }
    const liq_palette* palette = liq_get_palette(result.get());
    std::vector<SDL_Color> colours;
    for (unsigned int i = 0; i < palette->count; ++i) {
        const liq_color& c = palette->entries[i];
        colours.push_back(SDL_Color{c.r, c.g, c.b, c.a});
    }
    SDL_SetPaletteColors(indexed->format->palette, colours.data(), 0,
                         static_cast<int>(colours.size()));
    if (IMG_SavePNG(indexed.get(), file.string().c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace photos
