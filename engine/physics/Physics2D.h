#pragma once

#include <glm/glm.hpp>

namespace engine {

class BoxCollider2D;

/// Queries over the 2D colliders of the loaded scenes.
class Physics2D {
public:
    /// The collider under a world point, or null. Inactive objects and disabled colliders are
    /// skipped; where several overlap, the nearest to the viewer wins, then the one later in
    /// tree order (drawn on top).
    static BoxCollider2D* OverlapPoint(glm::vec2 world);
};

}  // namespace engine
