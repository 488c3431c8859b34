#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

struct SDL_Surface;

namespace engine {

/// Decodes PNG and JPEG pictures with their size checked first: a picture that declares more
/// than MAX_SIDE pixels on a side is refused with a warning before any pixels are allocated
/// (a small file can claim gigabytes). PNG decoding reports libpng's own messages as warnings.
class PictureDecoder {
public:
    /// Widest and tallest picture decoded; the app's own are far smaller.
    static constexpr int MAX_SIDE = 4096;
    /// Largest picture file read.
    static constexpr size_t MAX_FILE_BYTES = 64u << 20;

    /// The width and height a PNG or JPEG declares in its header, without decoding it; none
    /// when the bytes are neither or the header is damaged.
    static std::optional<glm::ivec2> DeclaredSize(std::span<const unsigned char> bytes);
    /// Whether the bytes start like a PNG or a JPEG.
    static bool IsPngOrJpeg(std::span<const unsigned char> bytes);
    /// The decoded picture (the caller frees it), or null with a warning naming `name` when it
    /// is not a PNG or JPEG, is damaged or is too large.
    static SDL_Surface* Decode(std::span<const unsigned char> bytes, const std::string& name);
    /// A picture file's bytes; none with a warning when it cannot be read or is too large.
    static std::optional<std::vector<unsigned char>> ReadFile(const std::string& path);
};

}  // namespace engine
