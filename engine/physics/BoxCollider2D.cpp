#include "engine/physics/BoxCollider2D.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

bool BoxCollider2D::OverlapPoint(glm::vec2 world) const {
    const glm::mat4 toLocal = glm::inverse(GetTransform().WorldMatrix());
    const glm::vec2 local = glm::vec2(toLocal * glm::vec4(world, 0.0f, 1.0f)) - offset;
    const glm::vec2 half = glm::abs(size) * 0.5f;
    return local.x >= -half.x && local.x <= half.x && local.y >= -half.y && local.y <= half.y;
}

float BoxCollider2D::Depth() const {
    return (GetTransform().WorldMatrix() * glm::vec4(offset, 0.0f, 1.0f)).z;
}

void BoxCollider2D::DumpFields(nlohmann::json& out) const {
    out["offset"] = {offset.x, offset.y};
    out["size"] = {size.x, size.y};
}

}  // namespace engine
