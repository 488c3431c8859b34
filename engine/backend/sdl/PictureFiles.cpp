#include "engine/backend/PictureFiles.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr unsigned char PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Text and colour-profile chunks are small; a larger one is a decompression bomb.
constexpr png_alloc_size_t MAX_CHUNK_BYTES = 8u << 20;
// Blue, green, red and an unused byte, in memory order.
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
constexpr Uint32 OPAQUE_BGRX = SDL_PIXELFORMAT_XRGB8888;
#else
constexpr Uint32 OPAQUE_BGRX = SDL_PIXELFORMAT_BGRX8888;
#endif

uint32_t BigEndian(const unsigned char* at, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value = (value << 8) | at[i];
    }
    return value;
}

bool IsPng(std::span<const unsigned char> bytes) {
    return bytes.size() >= sizeof(PNG_SIGNATURE) &&
           std::memcmp(bytes.data(), PNG_SIGNATURE, sizeof(PNG_SIGNATURE)) == 0;
}

bool IsJpeg(std::span<const unsigned char> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::optional<glm::ivec2> PngSize(std::span<const unsigned char> bytes) {
    // The signature, then the IHDR chunk: length, "IHDR", width, height.
    if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    return glm::ivec2(static_cast<int>(std::min<uint32_t>(BigEndian(&bytes[16], 4), INT32_MAX)),
                      static_cast<int>(std::min<uint32_t>(BigEndian(&bytes[20], 4), INT32_MAX)));
}

std::optional<glm::ivec2> JpegSize(std::span<const unsigned char> bytes) {
    // Walk the markers up to the first start-of-frame, which holds height and width.
    size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) {
            return std::nullopt;
        }
        const unsigned char marker = bytes[at + 1];
        if (marker == 0xFF) {
            ++at;  // fill byte
            continue;
        }
        const size_t length = BigEndian(&bytes[at + 2], 2);
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > bytes.size()) {
                return std::nullopt;
            }
            return glm::ivec2(static_cast<int>(BigEndian(&bytes[at + 7], 2)),
                              static_cast<int>(BigEndian(&bytes[at + 5], 2)));
        }
        if (length < 2) {
            return std::nullopt;
        }
        at += 2 + length;
    }
    return std::nullopt;
}

/// What libpng's callbacks need: the bytes being read and whose picture it is.
struct PngSource {
    std::span<const unsigned char> bytes;
    size_t at = 0;
    const std::string* name = nullptr;
    std::string error;
};

void ReadPngBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (source->at + count > source->bytes.size()) {
        png_error(png, "the file ends early");
    }
    std::memcpy(out, source->bytes.data() + source->at, count);
    source->at += count;
}

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    source->error = message ? message : "unknown error";
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp png, png_const_charp message) {
    const auto* source = static_cast<const PngSource*>(png_get_error_ptr(png));
    Log::Warning("picture '" + *source->name + "': libpng: " + (message ? message : ""));
}

/// Decodes to 8 bits a channel, with alpha when the picture has transparency. Everything libpng
/// says goes to the log, never to stderr directly.
SDL_Surface* DecodePng(std::span<const unsigned char> bytes, const std::string& name) {
    PngSource source{bytes, 0, &name, {}};
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(png ? &png : nullptr, nullptr, nullptr);
        Log::Warning("cannot read picture '" + name + "': out of memory");
        return nullptr;
    }
    // Survives the longjmp: set before it, read after.
    SDL_Surface* volatile surface = nullptr;
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        if (surface) {
            SDL_FreeSurface(surface);
        }
        Log::Warning("cannot read picture '" + name + "': " + source.error);
        return nullptr;
    }
    png_set_read_fn(png, &source, ReadPngBytes);
    png_set_user_limits(png, PictureFiles::MAX_SIDE, PictureFiles::MAX_SIDE);
    png_set_chunk_malloc_max(png, MAX_CHUNK_BYTES);
    png_read_info(png, info);
    // A picture without transparency says so in its format, so it can be copied unblended.
    const bool transparent = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0 ||
                             png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const int width = static_cast<int>(png_get_image_width(png, info));
    const int height = static_cast<int>(png_get_image_height(png, info));
    // Bytes blue, green, red, alpha (or filler): ARGB8888 on a little-endian machine.
    surface = SDL_CreateRGBSurfaceWithFormat(
        0, width, height, 32, transparent ? Uint32{SDL_PIXELFORMAT_BGRA32} : OPAQUE_BGRX);
    if (!surface) {
        png_error(png, "out of memory");
    }
    // Row by row, so nothing but the surface is allocated between here and the jump back.
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            png_read_row(png, static_cast<png_bytep>(surface->pixels) + y * surface->pitch,
                         nullptr);
        }
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return surface;
}

/// The surface's pixels as ARGB values; the surface is freed. Null for a null surface.
std::shared_ptr<Pixels> TakePixels(SDL_Surface* surface) {
    if (!surface) {
        return nullptr;
    }
    const Uint32 format = surface->format->format;
    const bool sameLayout =
        format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_XRGB8888;
    auto pixels = std::make_shared<Pixels>();
    pixels->opaque = surface->format->Amask == 0 && SDL_HasColorKey(surface) == SDL_FALSE;
    SDL_Surface* argb =
        sameLayout ? surface : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb) {
        pixels->width = argb->w;
        pixels->height = argb->h;
        pixels->argb.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
        for (int y = 0; y < argb->h; ++y) {
            const auto* row = static_cast<const Uint8*>(argb->pixels) + y * argb->pitch;
            std::memcpy(&pixels->argb[static_cast<size_t>(y) * static_cast<size_t>(argb->w)], row,
                        static_cast<size_t>(argb->w) * 4);
        }
        if (format == SDL_PIXELFORMAT_XRGB8888) {
            for (uint32_t& value : pixels->argb) {
                value |= 0xFF000000u;  // the unused byte carries no alpha
            }
        }
    }
    if (argb != surface) {
        SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(surface);
    return argb ? pixels : nullptr;
}
}  // namespace

bool PictureFiles::IsPngOrJpeg(std::span<const unsigned char> bytes) {
    return IsPng(bytes) || IsJpeg(bytes);
}

std::optional<glm::ivec2> PictureFiles::DeclaredSize(std::span<const unsigned char> bytes) {
    return IsPng(bytes) ? PngSize(bytes) : IsJpeg(bytes) ? JpegSize(bytes) : std::nullopt;
}

std::shared_ptr<Pixels> PictureFiles::Decode(std::span<const unsigned char> bytes,
                                             const std::string& name) {
    if (!IsPngOrJpeg(bytes)) {
        Log::Warning("cannot read picture '" + name + "': not a PNG or JPEG file");
        return nullptr;
    }
    const std::optional<glm::ivec2> size = DeclaredSize(bytes);
    if (!size || size->x <= 0 || size->y <= 0) {
        Log::Warning("cannot read picture '" + name + "': its header is damaged");
        return nullptr;
    }
    if (size->x > MAX_SIDE || size->y > MAX_SIDE) {
        Log::Warning("picture '" + name + "' is " + std::to_string(size->x) + " x " +
                     std::to_string(size->y) + " pixels, more than " + std::to_string(MAX_SIDE) +
                     " x " + std::to_string(MAX_SIDE) + ": not decoded");
        return nullptr;
    }
    if (IsPng(bytes)) {
        return TakePixels(DecodePng(bytes, name));
    }
    // The JPEG decoder itself: the generic loader would try every format's signature, and
    // hand bytes that hold "<svg" somewhere to the SVG parser.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = stream ? IMG_LoadJPG_RW(stream) : nullptr;
    if (stream) {
        SDL_RWclose(stream);
    }
    if (!surface) {
        Log::Warning("cannot read picture '" + name + "': " + IMG_GetError());
    }
    return TakePixels(surface);
}

bool PictureFiles::IsPicture(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        return false;
    }
    const bool picture = IMG_isPNG(file) || IMG_isJPG(file) || IMG_isSVG(file);
    SDL_RWclose(file);
    return picture;
}

std::shared_ptr<Pixels> PictureFiles::DrawVector(const std::string& path, int width, int height) {
    if (width > MAX_SIDE || height > MAX_SIDE || width < 0 || height < 0) {
        Log::Warning("picture '" + path + "': " + std::to_string(width) + " x " +
                     std::to_string(height) + " pixels is more than " + std::to_string(MAX_SIDE) +
                     " x " + std::to_string(MAX_SIDE) + ": not drawn");
        return nullptr;
    }
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        Log::Warning("cannot read picture '" + path + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_Surface* surface =
        width > 0 && height > 0 ? IMG_LoadSizedSVG_RW(file, width, height) : IMG_LoadSVG_RW(file);
    SDL_RWclose(file);
    if (!surface) {
        Log::Warning("cannot read picture '" + path + "': " + IMG_GetError());
        return nullptr;
    }
    if (surface->w > MAX_SIDE || surface->h > MAX_SIDE) {
        // Its own size was asked for and is out of bounds: drawn already, but not kept.
        Log::Warning("picture '" + path + "' is larger than " + std::to_string(MAX_SIDE) + " x " +
                     std::to_string(MAX_SIDE) + ": not used");
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return TakePixels(surface);
}

std::optional<std::vector<unsigned char>> PictureFiles::ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        Log::Warning("cannot read picture '" + path + "': " + std::strerror(errno));
        return std::nullopt;
    }
    const std::streamoff size = file.tellg();
    if (size < 0 || static_cast<unsigned long long>(size) > MAX_FILE_BYTES) {
        Log::Warning("cannot read picture '" + path + "': larger than " +
                     std::to_string(MAX_FILE_BYTES >> 20) + " MB");
        return std::nullopt;
    }
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) {
        Log::Warning("cannot read picture '" + path + "': the file could not be read whole");
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
