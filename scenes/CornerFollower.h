#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace scenes {

/// Keeps a UI element at a fixed offset from the lower left corner of another element of the
/// same canvas, every frame, wherever the layout has put and scaled that one: the panorama
/// button rides in the corner of the chart area on every screen shape.
class CornerFollower : public engine::Component {
public:
    engine::Ref<engine::RectTransform> target;
    /// From the target's lower left corner to this element's pivot, in the parent's units, or
    /// with `scaleWithTarget` in the target's.
    glm::vec2 offset{0.0f};
    /// The element is scaled as the layout scales the target, so that it keeps its place and
    /// its size within the target on every screen shape.
    bool scaleWithTarget = false;

protected:
    void Update() override;
};

}  // namespace scenes
