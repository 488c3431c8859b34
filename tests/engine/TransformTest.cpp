#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

class TransformTest : public EngineFixture {};

glm::vec3 WorldOrigin(const SceneObject& object) {
    return glm::vec3(object.GetTransform().WorldMatrix()[3]);
}

TEST_F(TransformTest, CachedWorldMatricesFollowEveryWriteUpTheChain) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* arm = SceneObject::Create("Arm", root);
    SceneObject* finger = SceneObject::Create("Finger", arm);
    arm->GetTransform().localPosition = {1.0f, 0.0f, 0.0f};
    finger->GetTransform().localPosition = {0.0f, 1.0f, 0.0f};
    EXPECT_EQ(WorldOrigin(*finger), glm::vec3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(WorldOrigin(*finger), glm::vec3(1.0f, 1.0f, 0.0f)) << "read again from the cache";

    // Fields written directly, at every level, reach the leaf.
    root->GetTransform().localPosition.z = 5.0f;
    EXPECT_EQ(WorldOrigin(*finger), glm::vec3(1.0f, 1.0f, 5.0f));
    arm->GetTransform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    const glm::vec3 turned = WorldOrigin(*finger);
    EXPECT_NEAR(turned.x, 0.0f, 1e-5f);
    EXPECT_NEAR(turned.y, 0.0f, 1e-5f);
    root->GetTransform().localScale = glm::vec3(2.0f);
    EXPECT_NEAR(WorldOrigin(*arm).x, 2.0f, 1e-5f);
    finger->GetTransform().localPosition = {0.0f, 0.0f, 0.0f};
    EXPECT_NEAR(WorldOrigin(*finger).x, 2.0f, 1e-5f);

    // A new parent, and a parent whose own parent moved, are noticed too.
    SceneObject* other = SceneObject::Create("Other");
    other->GetTransform().localPosition = {-3.0f, 0.0f, 0.0f};
    finger->SetParent(other, false);
    EXPECT_EQ(WorldOrigin(*finger), glm::vec3(-3.0f, 0.0f, 0.0f));
    other->SetParent(root, false);
    EXPECT_NEAR(WorldOrigin(*finger).x, -6.0f, 1e-5f);
}

}  // namespace
}  // namespace engine::test
