#include "engine/render/Light.h"

#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"

namespace engine {

glm::vec3 Light::Direction() const {
    return glm::normalize(GetTransform().Rotation() * glm::vec3(0.0f, 0.0f, -1.0f));
}

void Light::DumpFields(nlohmann::json& out) const {
    out["color"] = {color.r, color.g, color.b};
    out["intensity"] = intensity;
    out["ambient"] = {ambient.r, ambient.g, ambient.b};
}

}  // namespace engine
