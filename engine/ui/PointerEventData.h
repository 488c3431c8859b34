#pragma once

#include <glm/glm.hpp>

namespace engine {

class SceneObject;

/// What a pointer handler learns about the event: where (window pixels, y down), and the object
/// the press went to. Transient: do not keep it beyond the call.
struct PointerEventData {
    glm::vec2 position{0.0f};
    SceneObject* pressTarget = nullptr;
};

}  // namespace engine
