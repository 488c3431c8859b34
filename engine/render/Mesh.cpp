#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

bool Mesh::IsValid() const {
    const std::size_t count = positions.size();
    if (normals.size() != count || colors.size() != count ||
        (!uvs.empty() && uvs.size() != count) || indices.size() % 3 != 0) {
        return false;
    }
    return std::all_of(indices.begin(), indices.end(),
                       [count](std::uint32_t index) { return index < count; });
}

std::uint32_t Mesh::AddVertex(glm::vec3 position, glm::vec3 normal, glm::vec4 color) {
    positions.push_back(position);
    normals.push_back(normal);
    colors.push_back(color);
    return static_cast<std::uint32_t>(positions.size() - 1);
}

void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void Mesh::Append(const Mesh& other, const glm::mat4& matrix) {
    const auto base = static_cast<std::uint32_t>(positions.size());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(glm::vec3(matrix * glm::vec4(other.positions[i], 1.0f)));
        normals.push_back(glm::normalize(normalMatrix * other.normals[i]));
        colors.push_back(other.colors[i]);
    }
    // Texture coordinates survive only when both sides have them.
    if (!other.uvs.empty() && uvs.size() == base) {
        uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
    } else {
        uvs.clear();
    }
    for (std::uint32_t index : other.indices) {
        indices.push_back(base + index);
    }
}

glm::vec3 Mesh::BoundsMin() const {
    if (positions.empty()) {
        return glm::vec3(0.0f);
    }
    glm::vec3 low = positions.front();
    for (const glm::vec3& p : positions) {
        low = glm::min(low, p);
    }
    return low;
}

glm::vec3 Mesh::BoundsMax() const {
    if (positions.empty()) {
        return glm::vec3(0.0f);
    }
    glm::vec3 high = positions.front();
    for (const glm::vec3& p : positions) {
        high = glm::max(high, p);
    }
    return high;
}

}  // namespace engine
