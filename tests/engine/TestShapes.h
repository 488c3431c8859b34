#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/RenderView.h"

namespace engine::test {

/// Meshes for drawing tests: solids of revolution about the y axis, closed, front faces out.
class TestShapes {
public:
    /// Turns the profile (radius, height) points, bottom to top, about the y axis.
    static std::shared_ptr<Mesh> Lathe(const std::vector<glm::vec2>& profile, int segments,
                                       glm::vec4 color);
    /// A cylinder of `radius` and `length` (along y, centred) with half-sphere ends.
    static std::shared_ptr<Mesh> Capsule(float radius, float length, int segments,
                                         glm::vec4 color);
    /// A lathe-turned tube crossed by two capsules that pass through it and each other, the
    /// way finger segments meet an instrument's body: every meeting line is a depth test.
    static std::vector<RenderItem> CrossingScene();
    /// A perspective view of `items` into a `width` × `height` window from `eye`, looking at
    /// the origin, lit flat so that each item keeps exactly its vertex colour.
    static RenderView FlatView(const std::vector<RenderItem>& items, glm::vec3 eye, int width,
                               int height);
};

}  // namespace engine::test
