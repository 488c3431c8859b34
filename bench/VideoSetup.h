#pragma once

#include <string>
#include <vector>

#include "bench/ChildProcess.h"

namespace bench {

/// How a windowed run draws without a display. Both use SDL's offscreen video driver and its
/// dummy audio driver; they differ in the renderer, which dominates both figures.
class VideoSetup {
public:
    std::string name;
    std::string description;
    ChildProcess::Environment environment;

    /// "default" (the renderer SDL picks, as the app does) and "software" (SDL's software
    /// renderer with no accelerated window framebuffer, so no GL library is loaded).
    static const std::vector<VideoSetup>& All();
};

}  // namespace bench
