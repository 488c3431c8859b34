#include "engine/backend/KeyNames.h"

#include <SDL.h>

namespace engine {

bool KeyNames::IsKnown(const std::string& name) {
    // SDL looks names up without regard to case and from its default key map, so this needs no
    // initialised video; the name the key then comes back under must be the one asked for.
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    return key != SDLK_UNKNOWN && name == SDL_GetKeyName(key);
}

}  // namespace engine
