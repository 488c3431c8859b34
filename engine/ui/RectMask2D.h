#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class SceneObject;

/// Clips what its element's children draw to the element's rectangle (its bounding box on
/// screen, exact for upright and quarter-turned elements), and keeps pointers and 2D point
/// queries from reaching the parts of them that lie outside it.
class RectMask2D : public Component {
public:
    /// The clip rectangle in window pixels (x, y, width, height; y down).
    glm::vec4 ScreenClip() const;
    bool ContainsWorldPoint(glm::vec2 world) const;

    /// False when an enabled mask above `object` leaves the canvas point outside.
    static bool IsVisibleAt(const SceneObject& object, glm::vec2 world);
};

}  // namespace engine
