#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Pixels.h"

namespace engine {

/// Reads PNG, JPEG and SVG pictures with their size checked first: a picture that declares more
/// than MAX_SIDE pixels on a side is refused with a warning before any pixels are allocated
/// (a small file can claim gigabytes). PNG decoding reports libpng's own messages as warnings.
class PictureFiles {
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
    /// Whether the file is a PNG, JPEG or SVG picture (by its first bytes).
    static bool IsPicture(const std::string& path);
    /// The decoded PNG or JPEG, or null with a warning naming `name` when it is neither, is
    /// damaged or is too large.
    static std::shared_ptr<Pixels> Decode(std::span<const unsigned char> bytes,
                                          const std::string& name);
    /// The SVG drawing at `width` x `height` pixels, or at its own size when those are 0; null
    /// with a warning when it cannot be drawn or would be too large.
    static std::shared_ptr<Pixels> DrawVector(const std::string& path, int width, int height);
    /// A picture file's bytes; none with a warning when it cannot be read or is too large.
    static std::optional<std::vector<unsigned char>> ReadFile(const std::string& path);
};

}  // namespace engine
