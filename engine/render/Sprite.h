#pragma once

#include <memory>
#include <string>

struct SDL_Surface;

namespace engine {

/// A named picture held in memory as an SDL surface. Renderers upload it to a texture on
/// first draw and keep that texture for the sprite's lifetime. Not copyable: share it.
class Sprite {
public:
    /// Takes ownership of the surface (freed with the sprite).
    Sprite(std::string name, SDL_Surface* surface);
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    const std::string& Name() const { return name; }
    int Width() const;
    int Height() const;
    SDL_Surface* Surface() const { return surface; }

    /// Loads a picture file (PNG, JPEG, SVG); null with a warning when it cannot be read.
    static std::shared_ptr<Sprite> LoadFile(const std::string& path, const std::string& name);

private:
    std::string name;
    SDL_Surface* surface;
};

}  // namespace engine
