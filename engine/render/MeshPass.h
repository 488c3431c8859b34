#pragma once

#include <vector>

#include "engine/render/RenderView.h"

namespace engine {

class MeshDrawer;

/// The 3D step of a frame: gathers what every active, enabled 3D camera of the loaded scenes
/// sees (in `depth` order) and hands it to a drawer before the canvases draw. It remembers what
/// it drew last, so the main loop draws only when something in 3D moved or changed.
class MeshPass {
public:
    /// Gathers this frame's views. True when they differ from the views drawn last.
    bool Gather();
    /// Whether a pose is still easing in, so frames must keep coming.
    bool IsAnimating() const { return animating; }
    const std::vector<RenderView>& Views() const { return views; }
    /// Draws the gathered views with `drawer` and remembers them as drawn.
    void Draw(MeshDrawer& drawer);

    /// The key light used when the scenes hold no Light: from the upper left front.
    static RenderLight DefaultLight();

private:
    std::vector<RenderView> views;
    std::vector<RenderView> drawn;
    bool drawnOnce = false;
    bool animating = false;
};

}  // namespace engine
