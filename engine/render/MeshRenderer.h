#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

/// Draws `mesh` with its object's world placement in the 3D pass, while the component is
/// enabled and its object active in hierarchy; disabling it is how the mesh is hidden.
class MeshRenderer : public Component {
public:
    std::shared_ptr<const Mesh> mesh;
    /// Multiplies the mesh's vertex colours.
    glm::vec4 tint{1.0f};

    int TriangleCount() const { return mesh ? mesh->TriangleCount() : 0; }
    /// Adds "triangles" to the dump.
    void DumpFields(nlohmann::json& out) const override;
};

}  // namespace engine
