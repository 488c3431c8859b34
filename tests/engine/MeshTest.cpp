#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::test {
namespace {

Mesh Triangle(glm::vec4 color) {
    Mesh mesh;
    mesh.AddVertex({0, 0, 0}, {0, 0, 1}, color);
    mesh.AddVertex({1, 0, 0}, {0, 0, 1}, color);
    mesh.AddVertex({0, 1, 0}, {0, 0, 1}, color);
    mesh.AddTriangle(0, 1, 2);
    return mesh;
}

TEST(MeshTest, AppendPlacesPositionsAndNormalsAndRenumbers) {
    Mesh mesh = Triangle({1, 0, 0, 1});
    const glm::mat4 placed = glm::rotate(glm::translate(glm::mat4(1.0f), {0, 0, 2}),
                                         glm::radians(90.0f), glm::vec3(0, 1, 0));
    mesh.Append(Triangle({0, 1, 0, 1}), glm::scale(placed, glm::vec3(3.0f)));
    ASSERT_TRUE(mesh.IsValid());
    EXPECT_EQ(mesh.TriangleCount(), 2);
    EXPECT_EQ(mesh.indices[3], 3u);
    EXPECT_NEAR(mesh.positions[4].z, -1.0f, 1e-5f) << "x 3 turned onto -z, from z 2";
    EXPECT_NEAR(mesh.normals[4].x, 1.0f, 1e-5f) << "normals turned, not scaled";
    EXPECT_NEAR(glm::length(mesh.normals[4]), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(mesh.BoundsMin(), glm::vec3(0.0f, 0.0f, -1.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(mesh.BoundsMax().y, 3.0f, 1e-5f);
}

TEST(MeshTest, MismatchedArraysAndStrayIndicesAreInvalid) {
    Mesh stray = Triangle({1, 1, 1, 1});
    stray.indices[2] = 3;
    Mesh shortColors = Triangle({1, 1, 1, 1});
    shortColors.colors.pop_back();
    Mesh partialUvs = Triangle({1, 1, 1, 1});
    partialUvs.uvs = {{0, 0}};
    Mesh loose = Triangle({1, 1, 1, 1});
    loose.indices.push_back(0);
    for (const Mesh* mesh : {&stray, &shortColors, &partialUvs, &loose}) {
        EXPECT_FALSE(mesh->IsValid());
    }
    EXPECT_TRUE(Mesh().IsValid());
    EXPECT_EQ(Mesh().BoundsMax(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace engine::test
