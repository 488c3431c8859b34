#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace photos {

/// Outlines of convex shapes as point lists in drawing order, fine enough to stay round when
/// drawn at the painter's supersampled size.
class Shapes {
public:
    static std::vector<glm::vec2> Circle(glm::vec2 centre, float radius);
    static std::vector<glm::vec2> Ellipse(glm::vec2 centre, glm::vec2 radii);
    /// A rounded bar from a to b whose ends are half circles of the radius.
    static std::vector<glm::vec2> Capsule(glm::vec2 a, glm::vec2 b, float radius);
    /// A bar from a to b with half circles of its own radius at each end, the sides straight
    /// between them: a finger that narrows towards its tip. The first half of the points is
    /// the end at b.
    static std::vector<glm::vec2> Capsule(glm::vec2 a, float radiusA, glm::vec2 b, float radiusB);
    /// A rectangle along axis (a unit vector) with rounded corners.
    static std::vector<glm::vec2> RoundedBox(glm::vec2 centre, glm::vec2 axis, glm::vec2 halfSize,
                                             float cornerRadius);
    /// Points on an arc from angle `from` to `to` (radians, counter-clockwise in y-down space
    /// when to < from), both ends included.
    static std::vector<glm::vec2> Arc(glm::vec2 centre, glm::vec2 radii, float from, float to);

private:
    /// Segments for a full turn of that radius: about one per 1.5 output pixels of rim.
    static int SegmentsFor(float radius);
    static int ArcSegments(float radius, float span);
    static std::vector<glm::vec2> Arc(glm::vec2 centre, glm::vec2 radii, float from, float to,
                                      int segments);
};

}  // namespace photos
