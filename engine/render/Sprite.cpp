#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>

#include "engine/core/Log.h"
#include "engine/render/PictureDecoder.h"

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
    if (vector) {
        surface = IMG_Load(path.c_str());
        if (!surface) {
            Log::Warning("cannot read picture '" + path + "': " + IMG_GetError());
        }
    } else if (const auto bytes = PictureDecoder::ReadFile(path)) {
        surface = PictureDecoder::Decode(*bytes, path);
    }
    if (!surface) {
        failed = true;
        width = height = 0;
        return;
    }
    width = surface->w;
    height = surface->h;
}

void Sprite::EnsureSize() const {
    if (width >= 0) {
        return;
    }
    // A bitmap's header tells its size: no need to decode every photo of a folder to lay it out.
    if (!vector && !path.empty() && !failed) {
        const auto bytes = PictureDecoder::ReadFile(path);
        const auto size = bytes ? PictureDecoder::DeclaredSize(*bytes) : std::nullopt;
        if (size && size->x > 0 && size->y > 0 && size->x <= PictureDecoder::MAX_SIDE &&
            size->y <= PictureDecoder::MAX_SIDE) {
            width = size->x;
            height = size->y;
            return;
        }
    }
    EnsureDecoded();  // says why the picture cannot be used
}

SDL_Surface* Sprite::Surface() const {
    std::lock_guard lock(mutex);
    EnsureDecoded();
    return surface;
}

int Sprite::Width() const {
    std::lock_guard lock(mutex);
    EnsureSize();
    return width;
}

int Sprite::Height() const {
    std::lock_guard lock(mutex);
    EnsureSize();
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
