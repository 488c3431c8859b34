#include "bench/VideoSetup.h"

namespace bench {

const std::vector<VideoSetup>& VideoSetup::All() {
    static const std::vector<VideoSetup> setups = {
        {"default",
         "the renderer SDL picks (on the offscreen driver: GL through EGL if found)",
         {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}}},
        {"software",
         "SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 (no GL at all)",
         {{"SDL_VIDEODRIVER", "offscreen"},
          {"SDL_AUDIODRIVER", "dummy"},
          {"SDL_RENDER_DRIVER", "software"},
          {"SDL_FRAMEBUFFER_ACCELERATION", "0"}}},
    };
    return setups;
}

}  // namespace bench
