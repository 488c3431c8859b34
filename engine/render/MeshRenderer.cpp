#include "engine/render/MeshRenderer.h"

#include <nlohmann/json.hpp>

namespace engine {

void MeshRenderer::DumpFields(nlohmann::json& out) const {
    out["triangles"] = TriangleCount();
    out["mesh"] = mesh ? nlohmann::json(mesh->name) : nlohmann::json(nullptr);
}

}  // namespace engine
