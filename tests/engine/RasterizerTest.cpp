#include "engine/render/Rasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "tests/engine/TestShapes.h"

namespace engine::test {
namespace {

constexpr int SIZE = 120;

/// An RGBA picture the rasteriser draws into.
struct Picture {
    explicit Picture(int width = SIZE, int height = SIZE)
        : width(width), height(height), bytes(static_cast<std::size_t>(width) * height * 4, 0) {}
    PixelTarget Target() {
        PixelTarget target;
        target.pixels = bytes.data();
        target.pitch = width * 4;
        target.width = width;
        target.height = height;
        return target;
    }
    glm::u8vec4 At(int x, int y) const {
        const std::uint8_t* p = &bytes[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    int width, height;
    std::vector<std::uint8_t> bytes;
};

/// Colours further apart than rounding: another surface.
bool Differ(glm::u8vec4 a, glm::u8vec4 b) {
    const glm::ivec4 difference = glm::abs(glm::ivec4(a) - glm::ivec4(b));
    return std::max({difference.r, difference.g, difference.b, difference.a}) > 2;
}

/// The colour of the nearest front face under each pixel centre, found by casting a ray
/// through it against every triangle whose screen box holds it: what a depth buffer must give,
/// without its shortcuts. Every corner must be in front of the eye.
Picture RayCast(const RenderView& view) {
    Picture picture(view.rect.z, view.rect.w);
    std::vector<float> nearest(static_cast<std::size_t>(picture.width) * picture.height,
                               std::numeric_limits<float>::infinity());
    const glm::mat4 inverse = glm::inverse(view.viewProjection);
    const auto ray = [&](int x, int y, glm::vec3& origin, glm::vec3& direction) {
        const float nx = (static_cast<float>(x) + 0.5f) / picture.width * 2.0f - 1.0f;
        const float ny = 1.0f - (static_cast<float>(y) + 0.5f) / picture.height * 2.0f;
        const glm::vec4 nearPoint = inverse * glm::vec4(nx, ny, -1.0f, 1.0f);
        const glm::vec4 farPoint = inverse * glm::vec4(nx, ny, 1.0f, 1.0f);
        origin = glm::vec3(nearPoint) / nearPoint.w;
        direction = glm::vec3(farPoint) / farPoint.w - origin;
    };
    for (const RenderItem& item : view.items) {
        const Mesh& mesh = *item.mesh;
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            glm::vec3 corner[3];
            glm::vec2 low(1e9f), high(-1e9f);
            for (int k = 0; k < 3; ++k) {
                corner[k] = item.world * glm::vec4(mesh.positions[mesh.indices[i + k]], 1.0f);
                const glm::vec4 clip = view.viewProjection * glm::vec4(corner[k], 1.0f);
                const glm::vec2 screen((clip.x / clip.w + 1.0f) * 0.5f * picture.width,
                                       (1.0f - clip.y / clip.w) * 0.5f * picture.height);
                low = glm::min(low, screen);
                high = glm::max(high, screen);
            }
            const glm::vec3 ab = corner[1] - corner[0], ac = corner[2] - corner[0];
            const glm::vec4 color = mesh.colors[mesh.indices[i]] * item.tint;
            for (int y = std::max(0, int(low.y) - 1);
                 y <= std::min(picture.height - 1, int(high.y) + 1); ++y) {
                for (int x = std::max(0, int(low.x) - 1);
                     x <= std::min(picture.width - 1, int(high.x) + 1); ++x) {
                    glm::vec3 origin, direction;
                    ray(x, y, origin, direction);
                    if (glm::dot(glm::cross(ab, ac), direction) >= 0.0f) {
                        continue;  // a back face, or edge on
                    }
                    const glm::vec3 p = glm::cross(direction, ac);
                    const float determinant = glm::dot(ab, p);
                    const glm::vec3 s = origin - corner[0];
                    const float u = glm::dot(s, p) / determinant;
                    const glm::vec3 q = glm::cross(s, ab);
                    const float v = glm::dot(direction, q) / determinant;
                    const float t = glm::dot(ac, q) / determinant;
                    const std::size_t at = static_cast<std::size_t>(y) * picture.width + x;
                    if (u < 0 || v < 0 || u + v > 1 || t < 0 || t > 1 || t >= nearest[at]) {
                        continue;
                    }
                    nearest[at] = t;
                    for (int channel = 0; channel < 3; ++channel) {
                        picture.bytes[at * 4 + channel] =
                            static_cast<std::uint8_t>(std::lround(color[channel] * 255.0f));
                    }
                    picture.bytes[at * 4 + 3] = 255;
                }
            }
        }
    }
    return picture;
}

TEST(RasterizerTest, MeetingSolidsMatchARayCastFromEveryDirection) {
    const std::vector<RenderItem> scene = TestShapes::CrossingScene();
    const glm::vec3 eyes[] = {
        {0.0f, 0.3f, 4.0f}, {3.0f, 1.5f, 2.0f}, {-2.5f, -1.0f, -3.0f}, {0.2f, 4.0f, 0.5f}};
    Rasterizer rasterizer(2);
    for (const glm::vec3& eye : eyes) {
        const RenderView view = TestShapes::FlatView(scene, eye, SIZE, SIZE);
        Picture drawn;
        rasterizer.Draw(view, drawn.Target());
        const Picture reference = RayCast(view);
        int covered = 0, wrong = 0;
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                covered += reference.At(x, y).a != 0 ? 1 : 0;
                wrong += Differ(drawn.At(x, y), reference.At(x, y)) ? 1 : 0;
            }
        }
        ASSERT_GT(covered, SIZE * SIZE / 20) << "the scene is in view";
        // Only pixel centres within a rounding of an edge may land on the other side.
        EXPECT_LE(wrong, covered / 500) << "from " << eye.x << " " << eye.y << " " << eye.z << ": "
                                        << wrong << " of " << covered;
    }
}

TEST(RasterizerTest, TrianglesSharingEdgesLeaveNoGapsAndStayInTheViewport) {
    // A fan of thin triangles around the centre of a viewport inside a larger picture.
    auto disc = std::make_shared<Mesh>();
    const std::uint32_t centre = disc->AddVertex({0, 0, 0}, {0, 0, 1}, {1, 1, 1, 1});
    constexpr int SLICES = 97;
    for (int i = 0; i <= SLICES; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / SLICES;
        disc->AddVertex({std::cos(angle), std::sin(angle), 0}, {0, 0, 1}, {1, 1, 1, 1});
    }
    for (int i = 0; i < SLICES; ++i) {
        disc->AddTriangle(centre, centre + 1 + i, centre + 2 + i);
    }
    RenderView view = TestShapes::FlatView({}, {0.0f, 0.0f, 3.0f}, 80, 60);
    view.rect = {20, 10, 80, 60};
    view.items.push_back(RenderItem{
        disc, glm::scale(glm::mat4(1.0f), glm::vec3(0.8f)), glm::mat3(1.0f), {1, 1, 1, 1}});
    view.background = {0.0f, 0.0f, 1.0f, 1.0f};
    Picture picture(SIZE, SIZE);
    Rasterizer(3).Draw(view, picture.Target());
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const bool inside = x >= 20 && x < 100 && y >= 10 && y < 70;
            const glm::u8vec4 pixel = picture.At(x, y);
            if (!inside) {
                ASSERT_EQ(pixel, glm::u8vec4(0)) << x << " " << y;
            } else if (std::hypot(x + 0.5f - 60.0f, y + 0.5f - 40.0f) < 20.0f) {
                ASSERT_EQ(pixel, glm::u8vec4(255)) << "a crack at " << x << " " << y;
            }
        }
    }
    EXPECT_EQ(picture.At(21, 11), glm::u8vec4(0, 0, 255, 255)) << "the viewport is cleared";
}

TEST(RasterizerTest, BackFacesAndWhatCrossesTheEyeAreCut) {
    // A floor under the camera runs from behind the eye to far ahead; a triangle turned away
    // from the camera is not drawn.
    auto floor = std::make_shared<Mesh>();
    const glm::vec4 grey{0.5f, 0.5f, 0.5f, 1.0f};
    floor->AddVertex({-5, -1, 5}, {0, 1, 0}, grey);
    floor->AddVertex({5, -1, 5}, {0, 1, 0}, grey);
    floor->AddVertex({5, -1, -30}, {0, 1, 0}, grey);
    floor->AddVertex({-5, -1, -30}, {0, 1, 0}, grey);
    floor->AddTriangle(0, 1, 2);
    floor->AddTriangle(0, 2, 3);
    auto away = std::make_shared<Mesh>();
    away->AddVertex({-1, 0.2f, -1}, {0, 0, -1}, {1, 0, 0, 1});
    away->AddVertex({0, 1, -1}, {0, 0, -1}, {1, 0, 0, 1});
    away->AddVertex({1, 0.2f, -1}, {0, 0, -1}, {1, 0, 0, 1});
    away->AddTriangle(0, 1, 2);
    RenderView view = TestShapes::FlatView({}, {0.0f, 0.0f, 2.0f}, SIZE, SIZE);
    view.viewProjection = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 20.0f) *
                          glm::lookAt(glm::vec3(0, 0, 2), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
    view.items = {RenderItem{floor, glm::mat4(1.0f), glm::mat3(1.0f), {1, 1, 1, 1}},
                  RenderItem{away, glm::mat4(1.0f), glm::mat3(1.0f), {1, 1, 1, 1}}};
    Picture picture;
    Rasterizer(0).Draw(view, picture.Target());
    EXPECT_EQ(picture.At(SIZE / 2, SIZE - 1), glm::u8vec4(128, 128, 128, 255)) << "the near floor";
    EXPECT_EQ(picture.At(SIZE / 2, SIZE / 2 + 8), glm::u8vec4(128, 128, 128, 255));
    EXPECT_EQ(picture.At(SIZE / 2, SIZE / 2 - 12), glm::u8vec4(0)) << "the back face";
    EXPECT_EQ(picture.At(SIZE / 2, 2), glm::u8vec4(0)) << "above the far edge of the floor";

    // Corners that are not numbers, or a camera whose planes meet, draw nothing and do no harm.
    auto broken = std::make_shared<Mesh>(*floor);
    broken->positions[2].y = std::numeric_limits<float>::quiet_NaN();
    broken->positions[3].x = std::numeric_limits<float>::infinity();
    view.items = {RenderItem{broken, glm::mat4(1.0f), glm::mat3(1.0f), {1, 1, 1, 1}}};
    Picture untouched;
    Rasterizer(0).Draw(view, untouched.Target());
    view.items = {RenderItem{floor, glm::mat4(1.0f), glm::mat3(1.0f), {1, 1, 1, 1}}};
    view.viewProjection = glm::perspective(glm::radians(60.0f), 1.0f, 1.0f, 1.0f);
    Rasterizer(0).Draw(view, untouched.Target());
    EXPECT_EQ(untouched.bytes, Picture().bytes);
}

}  // namespace
}  // namespace engine::test
