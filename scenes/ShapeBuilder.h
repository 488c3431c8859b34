#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Mesh;
}

namespace scenes {

/// Turned and lofted surfaces for the generated 3D content, appended to a mesh with smooth
/// normals and outward-facing triangles.
class ShapeBuilder {
public:
    /// One cross-section of a loft: an ellipse around `centre` spanned by `side` and `up` (unit,
    /// at right angles to the path), with the half-widths `radii` along them.
    struct Ring {
        glm::vec3 centre{0.0f};
        glm::vec3 side{1.0f, 0.0f, 0.0f};
        glm::vec3 up{0.0f, 1.0f, 0.0f};
        glm::vec2 radii{1.0f};
        glm::vec4 color{1.0f};
        /// The colour towards -up (a palm, say), blended in round the ring; `color` when unset.
        glm::vec4 underColor{-1.0f};
        /// How far the -up half reaches, as a share of radii.y: a fleshier palm side.
        float underScale = 1.0f;
        /// 0 for an ellipse, towards 1 for flatter sides and rounded corners.
        float squareness = 0.0f;
        /// A ridge along +up (a knuckle, a tendon), this far out at its top.
        float backBulge = 0.0f;
    };
    /// The colour of a turned surface at height y and angle (radians, 0 facing +z, growing
    /// towards +x).
    using LatheColor = std::function<glm::vec4(float y, float angle)>;

    /// A closed tube through `rings` with `around` vertices per ring; the ends are closed with
    /// flat caps when `capEnds` is set.
    static void Loft(engine::Mesh& mesh, const std::vector<Ring>& rings, int around,
                     bool capEnds = false);
    /// A closed tube through rows of `around` points each, given row after row with a colour for
    /// every point; its triangles face away from each row's middle.
    static void Tube(engine::Mesh& mesh, const std::vector<glm::vec3>& points,
                     const std::vector<glm::vec4>& colors, int around);
    /// A surface of revolution about the y axis through the profile points (radius, y), the
    /// ends closed with flat discs.
    static void Lathe(engine::Mesh& mesh, const std::vector<glm::vec2>& profile, int around,
                      const LatheColor& color);
    /// A thin patch lying on the cylinder of `cylinderRadius` about the y axis: the points of a
    /// disc of `radius` centred at `angle` and `y`, between the angles `from` and `to` of the
    /// disc (radians; the whole disc by default), `lift` above the surface.
    static void CylinderDisc(engine::Mesh& mesh, float cylinderRadius, float angle, float y,
                             float radius, float lift, glm::vec4 color, float from = 0.0f,
                             float to = 6.2831853f);
    /// A thin rectangle lying on the same cylinder: `halfSize` along the surface around it (x)
    /// and along the axis (y), centred at `angle` and `y`.
    static void CylinderRect(engine::Mesh& mesh, float cylinderRadius, float angle, float y,
                             glm::vec2 halfSize, float lift, glm::vec4 color);
    /// A straight stroke of `halfWidth` lying on the same cylinder, from `from` to `to`: each an
    /// offset from `angle` and `y`, along the surface around it (x) and along the axis (y). Its
    /// ends reach `halfWidth` past both points, so that strokes meeting at a point join.
    static void CylinderStroke(engine::Mesh& mesh, float cylinderRadius, float angle, float y,
                               glm::vec2 from, glm::vec2 to, float halfWidth, float lift,
                               glm::vec4 color);
    /// A rounded profile: radii between `r0` and `r1` along `length`, each end closed by a
    /// quarter circle of that end's radius. Returns (distance from the start, radius factor)
    /// pairs, `steps` of them along the straight part and `capSteps` on each rounded end.
    static std::vector<glm::vec2> RoundedProfile(float length, float r0, float r1, int steps,
                                                 int capSteps);

private:
    static void Triangle(engine::Mesh& mesh, unsigned a, unsigned b, unsigned c, glm::vec3 outward);
    static void SmoothNormals(engine::Mesh& mesh, unsigned firstVertex, unsigned firstIndex);
};

}  // namespace scenes
