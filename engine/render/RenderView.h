#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

/// One mesh placed in the world, as the 3D pass draws it.
struct RenderItem {
    std::shared_ptr<const Mesh> mesh;
    glm::mat4 world{1.0f};
    /// Turns object-space normals into world space (inverse transpose of `world`).
    glm::mat3 normalMatrix{1.0f};
    glm::vec4 tint{1.0f};
};

/// The light every item of a view is lit with, per vertex: vertex colour × tint ×
/// (ambient + colour × max(0, n·l)) plus colour × specular × max(0, n·h)^shininess, clamped
/// to 0–1; alpha is vertex alpha × tint alpha (meshes draw opaque).
struct RenderLight {
    /// World direction the light travels in, unit length.
    glm::vec3 direction{0.0f, 0.0f, -1.0f};
    /// Colour times intensity.
    glm::vec3 color{1.0f};
    glm::vec3 ambient{0.3f};
    float specular = 0.15f;
    float shininess = 32.0f;

    /// The lit colour of a vertex at world position `position` with unit world normal
    /// `normal` and colour `base`, seen from `view`. Both drawers follow this formula.
    glm::vec4 Shade(glm::vec3 position, glm::vec3 normal, glm::vec4 base,
                    const struct RenderView& view) const;
};

/// What one 3D camera sees this frame: plain data, so either drawer (GL or the CPU rasteriser)
/// can draw it and two frames can be compared.
struct RenderView {
    /// The camera's viewport in window pixels, y down: x, y, width, height. It may reach past
    /// the window; drawers cut it to what they draw into.
    glm::ivec4 rect{0};
    /// Alpha 0 keeps what is under the viewport; otherwise it is first filled with this colour.
    glm::vec4 background{0.0f};
    glm::mat4 viewProjection{1.0f};
    /// Camera position and viewing direction in the world, for highlights.
    glm::vec3 eye{0.0f};
    glm::vec3 forward{0.0f, 0.0f, -1.0f};
    bool orthographic = false;
    RenderLight light;
    std::vector<RenderItem> items;

    bool operator==(const RenderView& other) const;
};

}  // namespace engine
