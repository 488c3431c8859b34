#include "engine/render/RenderView.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::vec4 RenderLight::Shade(glm::vec3 position, glm::vec3 normal, glm::vec4 base,
                             const RenderView& view) const {
    const glm::vec3 toLight = -direction;
    const float diffuse = std::max(glm::dot(normal, toLight), 0.0f);
    const glm::vec3 toEye = view.orthographic ? -view.forward : glm::normalize(view.eye - position);
    const glm::vec3 sum = toLight + toEye;
    const float length = glm::length(sum);
    // Light straight from behind the eye: the highlight is where the normal faces the eye.
    const glm::vec3 half = length > 1e-6f ? sum / length : toEye;
    const float highlight =
        diffuse > 0.0f ? specular * std::pow(std::max(glm::dot(normal, half), 0.0f), shininess)
                       : 0.0f;
    const glm::vec3 lit = glm::vec3(base) * (ambient + color * diffuse) + color * highlight;
    return glm::vec4(glm::clamp(lit, 0.0f, 1.0f), base.a);
}

bool RenderView::operator==(const RenderView& other) const {
    const auto sameItem = [](const RenderItem& a, const RenderItem& b) {
        return a.mesh == b.mesh && a.world == b.world && a.tint == b.tint;
    };
    return rect == other.rect && background == other.background &&
           viewProjection == other.viewProjection && eye == other.eye && forward == other.forward &&
           orthographic == other.orthographic && light.direction == other.light.direction &&
           light.color == other.light.color && light.ambient == other.light.ambient &&
           light.specular == other.light.specular && light.shininess == other.light.shininess &&
           std::equal(items.begin(), items.end(), other.items.begin(), other.items.end(), sameItem);
}

}  // namespace engine
