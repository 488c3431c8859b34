#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Mesh;
class Transform;
}  // namespace engine

namespace scenes {

/// Gathers rigid pieces that ride on bones (finger segments on their joints) into the one mesh
/// of the MeshRenderer on this object, so that switching that renderer shows or hides them all.
/// The mesh is put together again only in a frame in which a bone moved or was shown or
/// hidden; a piece whose bone is not active in hierarchy is left out. Place it below the
/// animator that moves the bones, so that it composes after the animator has posed them.
class RigidMeshComposer : public engine::Component {
public:
    struct Piece {
        engine::Ref<engine::Transform> bone;
        /// In the bone's own space.
        std::shared_ptr<const engine::Mesh> mesh;
    };
    std::vector<Piece> pieces;

    /// Puts the mesh together now (from the pieces as their bones stand).
    void Compose();
    /// How many times the mesh was put together (tests, dump).
    int ComposeCount() const { return composeCount; }
    void DumpFields(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    /// The bones' placements in this object's space; identity-scaled zero for a hidden bone.
    std::vector<glm::mat4> Placements() const;

    std::vector<glm::mat4> composedPlacements;
    int composeCount = 0;
};

}  // namespace scenes
