#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "engine/render/Pixels.h"

namespace engine {

/// A named picture. Made from pixels it holds them for its lifetime; made from a file it reads
/// its size from the file's header and decodes on first draw, and may drop its pixels again
/// (Unload) once a renderer has its own copy, so a folder of hundreds of pictures costs only the
/// ones on screen. Not copyable: share it.
class Sprite {
public:
    /// A picture of these pixels.
    Sprite(std::string name, std::shared_ptr<const Pixels> pixels);
    /// A picture decoded from `path` when first needed.
    Sprite(std::string name, std::string path);
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    const std::string& Name() const { return name; }
    int Width() const;
    int Height() const;
    /// The pixels, decoded now if needed; null (logged once) when the file cannot be decoded.
    std::shared_ptr<const Pixels> Picture() const;
    /// Whether the pixels can be dropped and decoded again.
    bool Reloadable() const { return !path.empty(); }
    /// Drops decoded pixels of a file-backed picture; a no-op for pixel-made ones.
    void Unload() const;
    /// Whether the picture is a vector drawing (SVG) that can be drawn sharp at any size.
    bool IsVector() const { return vector; }
    /// The vector drawing at that pixel size, or null.
    std::shared_ptr<const Pixels> Rasterize(int pixelWidth, int pixelHeight) const;

    /// A picture file (PNG, JPEG, SVG) as a sprite decoded on first use; null with a warning
    /// when the file is missing or not a picture.
    static std::shared_ptr<Sprite> LoadFile(const std::string& path, const std::string& name);

private:
    void EnsureDecoded() const;
    /// Width and height known, from the file's header where it has one.
    void EnsureSize() const;

    std::string name;
    std::string path;
    mutable std::mutex mutex;
    mutable std::shared_ptr<const Pixels> pixels;
    mutable int width = -1;
    mutable int height = -1;
    mutable bool failed = false;
    bool vector = false;
};

}  // namespace engine
