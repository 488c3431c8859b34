#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
}

namespace scenes {

/// The one 3D recorder that serves every instrument of the catalogue, built in its own space: 1
/// unit is 10 cm, the axis is y with the mouthpiece up, the finger holes face +z and the thumb
/// hole -z. A turned body in three joints with rings, a beak with its windway, the labium window
/// and a flared bell, in light wood with grain in the vertex colours. Holes 0 to 7 in catalogue
/// numbering (6 and 7 double) are "Hole<n>" objects with "Ring", and "Cover" holding
/// "HalfCover" and "FullCover", as the chart view expects.
class RecorderModel {
public:
    static constexpr int HOLE_COUNT = 8;

    /// Where a finger meets hole n: the centre on the surface, the outward normal, the way
    /// round the body towards +x (for a finger rolled off a double hole) and the hole's radius.
    struct Spot {
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f, 0.0f, 1.0f};
        glm::vec3 around{1.0f, 0.0f, 0.0f};
        float radius = 0.03f;
        bool isDouble = false;
    };

    struct Model {
        engine::SceneObject* root = nullptr;
        std::vector<engine::SceneObject*> holes;
        std::array<Spot, HOLE_COUNT> spots;
        /// Each hole's number written beside it ("HoleNumbers"), a display aid.
        engine::SceneObject* holeNumbers = nullptr;
    };

    /// Builds "Recorder" under `parent`.
    static Model Build(engine::SceneObject& parent);
    /// The body's outer radius at height y.
    static float RadiusAt(float y);
    /// Where the hole n sits: its height and its angle about the axis (0 facing +z).
    static glm::vec2 HolePlace(int number);
    /// How far the two holes of a double hole lie apart from its centre, round the body.
    static constexpr float DOUBLE_OFFSET = 0.028f;

private:
    static engine::SceneObject* BuildHole(engine::SceneObject& parent, int number);
    static engine::SceneObject* BuildHoleNumbers(engine::SceneObject& parent);
};

}  // namespace scenes
