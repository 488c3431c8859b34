#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

/// A rectangle in its object's local space (centre `offset`, `size`), placed in the world by
/// the object's transform. On a UI element the world is canvas space.
class BoxCollider2D : public Component {
public:
    glm::vec2 offset{0.0f};
    glm::vec2 size{1.0f};

    /// True when the world point lies inside the (possibly turned) rectangle.
    bool OverlapPoint(glm::vec2 world) const;
    /// Depth of the collider's centre in the world (smaller is nearer the viewer).
    float Depth() const;
    void DumpFields(nlohmann::json& out) const override;
};

}  // namespace engine
