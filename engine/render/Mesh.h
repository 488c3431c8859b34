#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

/// Triangles in an object's own space. Every per-vertex array has one entry per position, but
/// `uvs`, which is empty or complete; `indices` holds three vertex numbers per triangle,
/// counter-clockwise seen from the front. Colours are 0–1 RGBA. A mesh is plain data, shared
/// read-only between the renderers that draw it.
class Mesh {
public:
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colors;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;

    int VertexCount() const { return static_cast<int>(positions.size()); }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    /// True when the arrays agree in length and every index names a vertex.
    bool IsValid() const;
    /// Adds one vertex and returns its number.
    std::uint32_t AddVertex(glm::vec3 position, glm::vec3 normal, glm::vec4 color);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    /// Appends `other` placed by `matrix` (normals by its inverse transpose).
    void Append(const Mesh& other, const glm::mat4& matrix = glm::mat4(1.0f));
    /// Smallest and largest corner of the positions; both zero for an empty mesh.
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;
};

}  // namespace engine
