#include "tools/photos/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace photos {

namespace {

constexpr float TURN = 2.0f * std::numbers::pi_v<float>;
constexpr float HALF_TURN = std::numbers::pi_v<float>;

glm::vec2 Perpendicular(glm::vec2 v) {
    return {-v.y, v.x};
}

void Append(std::vector<glm::vec2>& points, const std::vector<glm::vec2>& more) {
    points.insert(points.end(), more.begin(), more.end());
}

}  // namespace

int Shapes::SegmentsFor(float radius) {
    return std::clamp(static_cast<int>(TURN * radius / 1.5f), 24, 256);
}

int Shapes::ArcSegments(float radius, float span) {
    return std::max(2, static_cast<int>(SegmentsFor(radius) * std::abs(span) / TURN));
}

std::vector<glm::vec2> Shapes::Arc(glm::vec2 centre, glm::vec2 radii, float from, float to) {
    return Arc(centre, radii, from, to, ArcSegments(std::max(radii.x, radii.y), to - from));
}

std::vector<glm::vec2> Shapes::Arc(glm::vec2 centre, glm::vec2 radii, float from, float to,
                                   int segments) {
    std::vector<glm::vec2> points;
    points.reserve(segments + 1);
    for (int i = 0; i <= segments; ++i) {
        const float angle = from + (to - from) * static_cast<float>(i) / segments;
        points.push_back(centre + radii * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return points;
}

std::vector<glm::vec2> Shapes::Circle(glm::vec2 centre, float radius) {
    return Ellipse(centre, {radius, radius});
}

std::vector<glm::vec2> Shapes::Ellipse(glm::vec2 centre, glm::vec2 radii) {
    std::vector<glm::vec2> points = Arc(centre, radii, 0.0f, TURN);
    points.pop_back();  // the closing point repeats the first
    return points;
}

std::vector<glm::vec2> Shapes::Capsule(glm::vec2 a, glm::vec2 b, float radius) {
    return Capsule(a, radius, b, radius);
}

std::vector<glm::vec2> Shapes::Capsule(glm::vec2 a, float radiusA, glm::vec2 b, float radiusB) {
    const glm::vec2 delta = b - a;
    if (glm::length(delta) < 1e-4f) {
        return Circle(a, std::max(radiusA, radiusB));
    }
    const float angle = std::atan2(delta.y, delta.x);
    // Both ends get as many points, so that the halves of the outline match.
    const int segments = ArcSegments(std::max(radiusA, radiusB), HALF_TURN);
    std::vector<glm::vec2> points =
        Arc(b, {radiusB, radiusB}, angle - HALF_TURN / 2, angle + HALF_TURN / 2, segments);
    Append(points,
           Arc(a, {radiusA, radiusA}, angle + HALF_TURN / 2, angle + 3 * HALF_TURN / 2, segments));
    return points;
}

std::vector<glm::vec2> Shapes::RoundedBox(glm::vec2 centre, glm::vec2 axis, glm::vec2 halfSize,
                                          float cornerRadius) {
    const float corner = std::min({cornerRadius, halfSize.x, halfSize.y});
    const glm::vec2 across = Perpendicular(axis);
    const glm::vec2 inner = halfSize - glm::vec2(corner);
    const float axisAngle = std::atan2(axis.y, axis.x);
    std::vector<glm::vec2> points;
    // Corners in turning order: (+axis, +across), (-axis, +across), (-axis, -across), ...
    const glm::vec2 signs[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 cornerCentre =
            centre + axis * (signs[i].x * inner.x) + across * (signs[i].y * inner.y);
        const float from = axisAngle + i * HALF_TURN / 2;
        Append(points, Arc(cornerCentre, {corner, corner}, from, from + HALF_TURN / 2));
    }
    return points;
}

}  // namespace photos
