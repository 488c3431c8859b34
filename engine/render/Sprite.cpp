#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>

#include "engine/core/Log.h"

namespace engine {

Sprite::Sprite(std::string name, SDL_Surface* surface)
    : name(std::move(name)),
      surface(surface),
      width(surface ? surface->w : 0),
      height(surface ? surface->h : 0) {}

Sprite::Sprite(std::string name, std::string path) : name(std::move(name)), path(std::move(path)) {
    const auto dot = this->path.find_last_of('.');
    std::string extension = dot == std::string::npos ? "" : this->path.substr(dot);
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    vector = extension == ".svg";
}

SDL_Surface* Sprite::Rasterize(int pixelWidth, int pixelHeight) const {
    if (!vector || pixelWidth <= 0 || pixelHeight <= 0) {
        return nullptr;
    }
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        return nullptr;
    }
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(file, pixelWidth, pixelHeight);
    SDL_RWclose(file);
    return surface;
}

Sprite::~Sprite() {
    if (surface) {
        SDL_FreeSurface(surface);
    }
}

void Sprite::EnsureDecoded() const {
    if (surface || failed || path.empty()) {
        return;
    }
    surface = IMG_Load(path.c_str());
    if (!surface) {
        failed = true;
        width = height = 0;
        Log::Warning("cannot read picture '" + path + "': " + IMG_GetError());
        return;
    }
    width = surface->w;
    height = surface->h;
}

SDL_Surface* Sprite::Surface() const {
    std::lock_guard lock(mutex);
    EnsureDecoded();
    return surface;
}

int Sprite::Width() const {
    std::lock_guard lock(mutex);
    if (width < 0) {
        EnsureDecoded();
    }
    return width;
}

int Sprite::Height() const {
    std::lock_guard lock(mutex);
    if (height < 0) {
        EnsureDecoded();
    }
    return height;
}

void Sprite::Unload() const {
    std::lock_guard lock(mutex);
    if (!path.empty() && surface) {
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
}

std::shared_ptr<Sprite> Sprite::LoadFile(const std::string& path, const std::string& name) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        Log::Warning("cannot read picture '" + path + "': " + SDL_GetError());
        return nullptr;
    }
    const bool picture = IMG_isPNG(file) || IMG_isJPG(file) || IMG_isSVG(file);
    SDL_RWclose(file);
    if (!picture) {
        Log::Warning("cannot read picture '" + path + "': not a PNG, JPEG or SVG file");
        return nullptr;
    }
    return std::make_shared<Sprite>(name, path);
}

}  // namespace engine
