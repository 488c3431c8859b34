#include "scenes/RigidMeshComposer.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace scenes {

std::vector<glm::mat4> RigidMeshComposer::Placements() const {
    const glm::mat4 toLocal = glm::inverse(GetTransform().WorldMatrix());
    std::vector<glm::mat4> placements;
    placements.reserve(pieces.size());
    for (const Piece& piece : pieces) {
        const engine::Transform* bone = piece.bone.Get();
        const bool shown = bone && bone->GetSceneObject().ActiveInHierarchy();
        placements.push_back(shown ? toLocal * bone->WorldMatrix() : glm::mat4(0.0f));
    }
    return placements;
}

void RigidMeshComposer::Compose() {
    composedPlacements = Placements();
    auto composed = std::make_shared<engine::Mesh>();
    composed->name = GetSceneObject().Name();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].mesh && composedPlacements[i] != glm::mat4(0.0f)) {
            composed->Append(*pieces[i].mesh, composedPlacements[i]);
        }
    }
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) {
        renderer->mesh = std::move(composed);
    }
    ++composeCount;
}

void RigidMeshComposer::Awake() {
    Compose();
}

void RigidMeshComposer::Update() {
    if (Placements() != composedPlacements) {
        Compose();
    }
}

void RigidMeshComposer::DumpFields(nlohmann::json& out) const {
    out["pieces"] = pieces.size();
}

}  // namespace scenes
