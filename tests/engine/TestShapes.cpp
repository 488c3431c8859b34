#include "tests/engine/TestShapes.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::test {

namespace {
constexpr float PI = 3.14159265358979f;

RenderItem Placed(std::shared_ptr<Mesh> mesh, const glm::mat4& world) {
    RenderItem item;
    item.mesh = std::move(mesh);
    item.world = world;
    item.normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
    return item;
}
}  // namespace

std::shared_ptr<Mesh> TestShapes::Lathe(const std::vector<glm::vec2>& profile, int segments,
                                        glm::vec4 color) {
    auto mesh = std::make_shared<Mesh>();
    const int rings = static_cast<int>(profile.size());
    for (int i = 0; i < rings; ++i) {
        const glm::vec2 before = profile[i > 0 ? i - 1 : i];
        const glm::vec2 after = profile[i + 1 < rings ? i + 1 : i];
        const glm::vec2 tangent = after - before;
        const glm::vec2 outward = glm::normalize(glm::vec2(tangent.y, -tangent.x));
        for (int j = 0; j <= segments; ++j) {
            const float angle = 2.0f * PI * static_cast<float>(j) / static_cast<float>(segments);
            const float c = std::cos(angle), s = std::sin(angle);
            mesh->AddVertex({profile[i].x * c, profile[i].y, profile[i].x * s},
                            {outward.x * c, outward.y, outward.x * s}, color);
        }
    }
    const auto at = [segments](int ring, int segment) {
        return static_cast<std::uint32_t>(ring * (segments + 1) + segment);
    };
    for (int i = 0; i + 1 < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            mesh->AddTriangle(at(i, j), at(i + 1, j), at(i, j + 1));
            mesh->AddTriangle(at(i, j + 1), at(i + 1, j), at(i + 1, j + 1));
        }
    }
    return mesh;
}

std::shared_ptr<Mesh> TestShapes::Capsule(float radius, float length, int segments,
                                          glm::vec4 color) {
    std::vector<glm::vec2> profile;
    const int quarter = segments / 4;
    for (int i = 0; i <= quarter; ++i) {
        const float angle = -0.5f * PI + 0.5f * PI * static_cast<float>(i) / quarter;
        profile.emplace_back(radius * std::cos(angle), -0.5f * length + radius * std::sin(angle));
    }
    for (int i = 0; i <= quarter; ++i) {
        const float angle = 0.5f * PI * static_cast<float>(i) / quarter;
        profile.emplace_back(radius * std::cos(angle), 0.5f * length + radius * std::sin(angle));
    }
    return Lathe(profile, segments, color);
}

std::vector<RenderItem> TestShapes::CrossingScene() {
    auto tube = Lathe(
        {{0.0f, -1.2f}, {0.32f, -1.2f}, {0.36f, -0.4f}, {0.3f, 0.5f}, {0.34f, 1.2f}, {0.0f, 1.2f}},
        40, {0.8f, 0.6f, 0.3f, 1.0f});
    auto finger = Capsule(0.14f, 0.9f, 24, {0.9f, 0.2f, 0.2f, 1.0f});
    auto thumb = Capsule(0.16f, 0.8f, 24, {0.2f, 0.3f, 0.9f, 1.0f});
    const glm::mat4 across = glm::rotate(glm::translate(glm::mat4(1.0f), {0.25f, 0.2f, 0.2f}), 1.2f,
                                         glm::normalize(glm::vec3(0.3f, 0.2f, 1.0f)));
    const glm::mat4 through = glm::rotate(glm::translate(glm::mat4(1.0f), {0.1f, 0.35f, 0.3f}),
                                          1.4f, glm::normalize(glm::vec3(1.0f, 0.1f, 0.2f)));
    return {Placed(tube, glm::mat4(1.0f)), Placed(finger, across), Placed(thumb, through)};
}

RenderView TestShapes::FlatView(const std::vector<RenderItem>& items, glm::vec3 eye, int width,
                                int height) {
    RenderView view;
    view.rect = {0, 0, width, height};
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    view.viewProjection = glm::perspective(glm::radians(40.0f), aspect, 0.1f, 20.0f) *
                          glm::lookAt(eye, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    view.eye = eye;
    view.forward = glm::normalize(-eye);
    view.light.color = glm::vec3(0.0f);
    view.light.ambient = glm::vec3(1.0f);
    view.light.specular = 0.0f;
    view.items = items;
    return view;
}

}  // namespace engine::test
