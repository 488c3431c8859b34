#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

/// A directional light shining along its object's world -z. The 3D pass lights every mesh with
/// the first active, enabled light of the loaded scenes, or, with none, with a key light from
/// the upper left front.
class Light : public Component {
public:
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    /// Light that reaches every surface whichever way it faces.
    glm::vec3 ambient{0.3f};

    /// The world direction the light travels in (unit length).
    glm::vec3 Direction() const;
    void DumpFields(nlohmann::json& out) const override;
};

}  // namespace engine
