#pragma once

#include <functional>

#include <glm/glm.hpp>

namespace engine {

/// Draws the UI trees of the loaded scenes into the backend's frame. Made by the backend.
class CanvasDrawer {
public:
    virtual ~CanvasDrawer() = default;

    /// Makes the frame show the background colour, then what `underlay` draws (the 3D pass),
    /// then every active canvas. With an underlay the whole frame is painted.
    virtual void Draw(glm::vec4 background, const std::function<void()>& underlay = {}) = 0;
    /// The next Draw paints the whole frame: for when something else drew into the frame.
    virtual void Invalidate() = 0;
};

}  // namespace engine
