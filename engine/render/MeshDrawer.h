#pragma once

#include <vector>

#include "engine/render/RenderView.h"

namespace engine {

/// Draws the 3D views of a frame into the backend's picture, after it was cleared and before
/// the canvases draw over it. Each view gets a depth buffer of its own.
class MeshDrawer {
public:
    virtual ~MeshDrawer() = default;
    /// Draws `views` in order. The views and their meshes are only read during the call.
    virtual void Draw(const std::vector<RenderView>& views) = 0;
    /// "gl" or "cpu", for the log and the benchmarks.
    virtual const char* Name() const = 0;
};

}  // namespace engine
