#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "scenes/RecorderModel.h"

namespace engine {
class MeshRenderer;
class SceneObject;
class Transform;
}  // namespace engine

namespace scenes {

/// Two hands of rigid segments on joint transforms, holding the recorder of RecorderModel: the
/// left hand above (thumb on hole 0, index, middle and ring fingers on holes 1 to 3, the little
/// finger resting), the right hand below (fingers on holes 4 to 7, the thumb under the body).
/// Every segment rides on its joint; "Hands" puts them together into one drawn mesh.
class HandsModel {
public:
    static constexpr int JOINTS = 3;

    /// One finger or thumb: three joints from the knuckle out, each turning about its own z
    /// (curling towards its -y, the palm side); the first also turns about its y to aim.
    struct Chain {
        std::string name;
        /// The hole it closes, or -1 for a finger that only rests.
        int hole = -1;
        bool isThumb = false;
        bool isLeft = true;
        std::array<engine::Ref<engine::Transform>, JOINTS> joints;
        std::array<float, JOINTS> lengths{};
        /// The knuckle's place and its rotation before any curl, in the hands' space.
        glm::vec3 base{0.0f};
        glm::quat rest{1.0f, 0.0f, 0.0f, 0.0f};
        /// The point of the last segment that meets the hole, in that segment's space.
        glm::vec3 pad{0.0f};
        /// Where the finger rests when it has no hole (the hands' space).
        glm::vec3 restingPoint{0.0f};
    };

    struct Hands {
        engine::MeshRenderer* renderer = nullptr;
        engine::SceneObject* leftHand = nullptr;
        engine::SceneObject* rightHand = nullptr;
        std::vector<Chain> chains;
    };

    /// Builds "Hands" (the drawn mesh), "LeftHand" and "RightHand" under `rig`, whose space is
    /// the recorder's.
    static Hands Build(engine::SceneObject& rig, const RecorderModel::Model& recorder);
};

}  // namespace scenes
