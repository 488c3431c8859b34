#pragma once

#include <string>

#include <glm/glm.hpp>

namespace screen::test {

/// Window rectangles (x, y, width, height) that share more than an edge.
inline bool Overlap(glm::vec4 a, glm::vec4 b) {
    constexpr float SLACK = 0.5f;  // pixels: touching edges are fine
    return a.x + a.z > b.x + SLACK && b.x + b.z > a.x + SLACK && a.y + a.w > b.y + SLACK &&
           b.y + b.w > a.y + SLACK;
}

inline std::string Describe(glm::vec4 r) {
    return '[' + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.z) +
           ", " + std::to_string(r.w) + "]";
}

}  // namespace screen::test
