#include "scenes/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"

namespace scenes {

namespace {
constexpr float TWO_PI = 6.2831853f;

glm::vec3 LathePoint(float radius, float y, float angle) {
    return {radius * std::sin(angle), y, radius * std::cos(angle)};
}
}  // namespace

void ShapeBuilder::Triangle(engine::Mesh& mesh, unsigned a, unsigned b, unsigned c,
                            glm::vec3 outward) {
    const glm::vec3 pa = mesh.positions[a];
    const glm::vec3 normal = glm::cross(mesh.positions[b] - pa, mesh.positions[c] - pa);
    if (glm::dot(normal, outward) < 0.0f) {
        mesh.AddTriangle(a, c, b);
    } else {
        mesh.AddTriangle(a, b, c);
    }
}

void ShapeBuilder::SmoothNormals(engine::Mesh& mesh, unsigned firstVertex, unsigned firstIndex) {
    for (std::size_t v = firstVertex; v < mesh.normals.size(); ++v) {
        mesh.normals[v] = glm::vec3(0.0f);
    }
    for (std::size_t i = firstIndex; i + 2 < mesh.indices.size(); i += 3) {
        const unsigned a = mesh.indices[i];
        const unsigned b = mesh.indices[i + 1];
        const unsigned c = mesh.indices[i + 2];
        // Weighted by area: long thin triangles near the ends count for little.
        const glm::vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a],
                                          mesh.positions[c] - mesh.positions[a]);
        for (unsigned vertex : {a, b, c}) {
            if (vertex >= firstVertex) {
                mesh.normals[vertex] += face;
            }
        }
    }
    for (std::size_t v = firstVertex; v < mesh.normals.size(); ++v) {
        const float length = glm::length(mesh.normals[v]);
        mesh.normals[v] = length > 0.0f ? mesh.normals[v] / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
}

void ShapeBuilder::Tube(engine::Mesh& mesh, const std::vector<glm::vec3>& points,
                        const std::vector<glm::vec4>& colors, int around) {
    const unsigned firstVertex = static_cast<unsigned>(mesh.positions.size());
    const unsigned firstIndex = static_cast<unsigned>(mesh.indices.size());
    const std::size_t rows = around > 0 ? points.size() / around : 0;
    std::vector<glm::vec3> middles(rows, glm::vec3(0.0f));
    for (std::size_t i = 0; i < rows * around; ++i) {
        mesh.AddVertex(points[i], glm::vec3(0.0f), colors[i]);
        middles[i / around] += points[i] / static_cast<float>(around);
    }
    const auto vertex = [&](std::size_t row, int j) {
        return firstVertex + static_cast<unsigned>(row * around + (j % around));
    };
    // Every quad winds the same way round; which way is the one most of them face outwards
    // by. Judged quad by quad, a steep one where a ring narrows fast could turn inwards.
    float outwards = 0.0f;
    for (std::size_t i = 0; i + 1 < rows; ++i) {
        const glm::vec3 middle = (middles[i] + middles[i + 1]) * 0.5f;
        for (int j = 0; j < around; ++j) {
            const glm::vec3 a = mesh.positions[vertex(i, j)];
            const glm::vec3 b = mesh.positions[vertex(i, j + 1)];
            const glm::vec3 c = mesh.positions[vertex(i + 1, j + 1)];
            outwards += glm::dot(glm::cross(b - a, c - a), a - middle) > 0.0f ? 1.0f : -1.0f;
        }
    }
    for (std::size_t i = 0; i + 1 < rows; ++i) {
        for (int j = 0; j < around; ++j) {
            const unsigned a = vertex(i, j);
            const unsigned b = vertex(i, j + 1);
            const unsigned c = vertex(i + 1, j + 1);
            const unsigned d = vertex(i + 1, j);
            if (outwards >= 0.0f) {
                mesh.AddTriangle(a, b, c);
                mesh.AddTriangle(a, c, d);
            } else {
                mesh.AddTriangle(a, c, b);
                mesh.AddTriangle(a, d, c);
            }
        }
    }
    SmoothNormals(mesh, firstVertex, firstIndex);
}

void ShapeBuilder::Loft(engine::Mesh& mesh, const std::vector<Ring>& rings, int around,
                        bool capEnds) {
    const unsigned firstVertex = static_cast<unsigned>(mesh.positions.size());
    std::vector<glm::vec3> points;
    std::vector<glm::vec4> colors;
    for (const Ring& ring : rings) {
        for (int j = 0; j < around; ++j) {
            const float angle = TWO_PI * static_cast<float>(j) / static_cast<float>(around);
            const float cosine = std::cos(angle);
            const float sine = std::sin(angle);
            // A superellipse: the power below 1 pushes the points towards the corners.
            const float power = 1.0f - 0.5f * ring.squareness;
            const float x = std::copysign(std::pow(std::abs(cosine), power), cosine);
            const float y = std::copysign(std::pow(std::abs(sine), power), sine) *
                            (sine < 0.0f ? ring.underScale : 1.0f);
            const float ridge = ring.backBulge * std::pow(std::max(sine, 0.0f), 6.0f);
            points.push_back(ring.centre + ring.side * (ring.radii.x * x) +
                             ring.up * (ring.radii.y * y + ridge));
            const float under = std::max(-sine, 0.0f);
            colors.push_back(ring.underColor.a < 0.0f
                                 ? ring.color
                                 : glm::mix(ring.color, ring.underColor, under));
        }
    }
    Tube(mesh, points, colors, around);
    const auto vertex = [&](std::size_t ring, int j) {
        return firstVertex + static_cast<unsigned>(ring * around + (j % around));
    };
    // An end drawn in to a point faces along the path: the thin triangles round it would
    // otherwise shade it as a star.
    for (std::size_t end : {std::size_t(0), rings.size() - 1}) {
        const std::size_t next = end == 0 ? 1 : end - 1;
        if (rings.size() < 2 ||
            glm::length(rings[end].radii) > 0.1f * glm::length(rings[next].radii)) {
            continue;
        }
        const glm::vec3 along = glm::normalize(rings[end].centre - rings[next].centre);
        for (int j = 0; j < around; ++j) {
            mesh.normals[vertex(end, j)] = along;
        }
    }
    if (!capEnds || rings.size() < 2) {
        return;
    }
    for (std::size_t end : {std::size_t(0), rings.size() - 1}) {
        const Ring& ring = rings[end];
        const glm::vec3 inside = rings[end == 0 ? 1 : end - 1].centre;
        const glm::vec3 normal = glm::normalize(ring.centre - inside);
        const unsigned centre = mesh.AddVertex(ring.centre, normal, ring.color);
        const unsigned start = static_cast<unsigned>(mesh.positions.size());
        for (int j = 0; j < around; ++j) {
            mesh.AddVertex(mesh.positions[vertex(end, j)], normal, ring.color);
        }
        for (int j = 0; j < around; ++j) {
            Triangle(mesh, centre, start + j, start + (j + 1) % around, normal);
        }
    }
}

void ShapeBuilder::Lathe(engine::Mesh& mesh, const std::vector<glm::vec2>& profile, int around,
                         const LatheColor& color) {
    const unsigned firstVertex = static_cast<unsigned>(mesh.positions.size());
    const unsigned firstIndex = static_cast<unsigned>(mesh.indices.size());
    for (const glm::vec2& point : profile) {
        for (int j = 0; j < around; ++j) {
            const float angle = TWO_PI * static_cast<float>(j) / static_cast<float>(around);
            mesh.AddVertex(LathePoint(point.x, point.y, angle), glm::vec3(0.0f),
                           color(point.y, angle));
        }
    }
    const auto vertex = [&](std::size_t row, int j) {
        return firstVertex + static_cast<unsigned>(row * around + (j % around));
    };
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        for (int j = 0; j < around; ++j) {
            const unsigned a = vertex(i, j);
            const unsigned b = vertex(i, j + 1);
            const unsigned c = vertex(i + 1, j + 1);
            const unsigned d = vertex(i + 1, j);
            // Outward is away from the axis, whichever way the profile runs.
            const glm::vec3 away(mesh.positions[a].x, 0.0f, mesh.positions[a].z);
            Triangle(mesh, a, b, c, away);
            Triangle(mesh, a, c, d, away);
        }
    }
    SmoothNormals(mesh, firstVertex, firstIndex);
    for (std::size_t end : {std::size_t(0), profile.size() - 1}) {
        const float y = profile[end].y;
        const float inner = profile[end == 0 ? 1 : end - 1].y;
        const glm::vec3 normal(0.0f, y > inner ? 1.0f : -1.0f, 0.0f);
        const unsigned centre = mesh.AddVertex({0.0f, y, 0.0f}, normal, color(y, 0.0f));
        const unsigned start = static_cast<unsigned>(mesh.positions.size());
        for (int j = 0; j < around; ++j) {
            mesh.AddVertex(mesh.positions[vertex(end, j)], normal, mesh.colors[vertex(end, j)]);
        }
        for (int j = 0; j < around; ++j) {
            Triangle(mesh, centre, start + j, start + (j + 1) % around, normal);
        }
    }
}

void ShapeBuilder::CylinderDisc(engine::Mesh& mesh, float cylinderRadius, float angle, float y,
                                float radius, float lift, glm::vec4 color, float from, float to) {
    constexpr int STEPS = 20;
    const float surface = cylinderRadius + lift;
    const auto place = [&](glm::vec2 offset) {
        // x of the disc runs around the cylinder, y along it.
        const float turned = angle + offset.x / surface;
        const glm::vec3 point = LathePoint(surface, y + offset.y, turned);
        return std::pair{point, glm::normalize(glm::vec3(point.x, 0.0f, point.z))};
    };
    const auto [centrePoint, centreNormal] = place({0.0f, 0.0f});
    const unsigned centre = mesh.AddVertex(centrePoint, centreNormal, color);
    const unsigned start = static_cast<unsigned>(mesh.positions.size());
    for (int i = 0; i <= STEPS; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / STEPS;
        const auto [point, normal] = place(radius * glm::vec2(std::cos(a), std::sin(a)));
        mesh.AddVertex(point, normal, color);
    }
    for (int i = 0; i < STEPS; ++i) {
        Triangle(mesh, centre, start + i, start + i + 1, centreNormal);
    }
}

void ShapeBuilder::CylinderRect(engine::Mesh& mesh, float cylinderRadius, float angle, float y,
                                glm::vec2 halfSize, float lift, glm::vec4 color) {
    constexpr int COLUMNS = 6;
    const float surface = cylinderRadius + lift;
    const unsigned start = static_cast<unsigned>(mesh.positions.size());
    for (int i = 0; i <= COLUMNS; ++i) {
        const float x = -halfSize.x + 2.0f * halfSize.x * static_cast<float>(i) / COLUMNS;
        for (float dy : {-halfSize.y, halfSize.y}) {
            const glm::vec3 point = LathePoint(surface, y + dy, angle + x / surface);
            mesh.AddVertex(point, glm::normalize(glm::vec3(point.x, 0.0f, point.z)), color);
        }
    }
    for (int i = 0; i < COLUMNS; ++i) {
        const unsigned a = start + 2 * i;
        const glm::vec3 outward = mesh.normals[a];
        Triangle(mesh, a, a + 2, a + 3, outward);
        Triangle(mesh, a, a + 3, a + 1, outward);
    }
}

void ShapeBuilder::CylinderStroke(engine::Mesh& mesh, float cylinderRadius, float angle, float y,
                                  glm::vec2 from, glm::vec2 to, float halfWidth, float lift,
                                  glm::vec4 color) {
    const glm::vec2 along = to - from;
    const float length = glm::length(along);
    if (length <= 0.0f) {
        return;
    }
    const glm::vec2 forward = along / length * halfWidth;
    const glm::vec2 side(-forward.y, forward.x);
    const float surface = cylinderRadius + lift;
    const unsigned start = static_cast<unsigned>(mesh.positions.size());
    for (const glm::vec2 corner :
         {from - forward - side, from - forward + side, to + forward - side, to + forward + side}) {
        const glm::vec3 point = LathePoint(surface, y + corner.y, angle + corner.x / surface);
        mesh.AddVertex(point, glm::normalize(glm::vec3(point.x, 0.0f, point.z)), color);
    }
    const glm::vec3 outward = mesh.normals[start];
    Triangle(mesh, start, start + 2, start + 3, outward);
    Triangle(mesh, start, start + 3, start + 1, outward);
}

std::vector<glm::vec2> ShapeBuilder::RoundedProfile(float length, float r0, float r1, int steps,
                                                    int capSteps) {
    std::vector<glm::vec2> profile;
    const float quarter = TWO_PI * 0.25f;
    // Start cap: from a point on the axis out to the full radius.
    for (int i = 0; i < capSteps; ++i) {
        const float a = quarter * static_cast<float>(i) / static_cast<float>(capSteps);
        profile.push_back({r0 * (1.0f - std::cos(a)), std::max(std::sin(a), 0.02f)});
    }
    const float straight = std::max(length - r0 - r1, 0.0f);
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        profile.push_back({r0 + straight * t, 1.0f + (r1 / r0 - 1.0f) * t});
    }
    for (int i = 1; i <= capSteps; ++i) {
        const float a = quarter * static_cast<float>(i) / static_cast<float>(capSteps);
        profile.push_back(
            {r0 + straight + r1 * std::sin(a), std::max(r1 / r0 * std::cos(a), 0.02f)});
    }
    return profile;
}

}  // namespace scenes
