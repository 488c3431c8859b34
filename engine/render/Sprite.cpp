#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine {

Sprite::Sprite(std::string name, SDL_Surface* surface) : name(std::move(name)), surface(surface) {}

Sprite::~Sprite() {
    if (surface) {
        SDL_FreeSurface(surface);
    }
}

int Sprite::Width() const { return surface ? surface->w : 0; }
int Sprite::Height() const { return surface ? surface->h : 0; }

std::shared_ptr<Sprite> Sprite::LoadFile(const std::string& path, const std::string& name) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        Log::Warning("cannot read picture '" + path + "': " + IMG_GetError());
        return nullptr;
    }
    return std::make_shared<Sprite>(name, surface);
}

}  // namespace engine
