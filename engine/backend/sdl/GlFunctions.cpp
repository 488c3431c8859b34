#include "engine/backend/sdl/GlFunctions.h"

#include <SDL.h>

namespace engine {

bool GlFunctions::Load() {
    bool complete = true;
#define FINGERHOLE_GL_LOAD(name, result, arguments)                                          \
    name = reinterpret_cast<result(APIENTRY*) arguments>(SDL_GL_GetProcAddress("gl" #name)); \
    complete = complete && name != nullptr;
    FINGERHOLE_GL_FUNCTIONS(FINGERHOLE_GL_LOAD)
#undef FINGERHOLE_GL_LOAD
    return complete;
}

}  // namespace engine
