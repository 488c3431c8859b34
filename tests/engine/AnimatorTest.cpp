#include "engine/render/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

class AnimatorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneObject* rig = SceneObject::Create("HandsRig", nullptr, true);
        finger = &SceneObject::Create("Finger", rig, true)->GetTransform();
        animator = rig->AddComponent<Animator>();
        const int layer = animator->AddLayer("Base");
        animator->AddState(layer, {"Down", {{finger, {0, -1, 0}}}, 0.1f});
        animator->AddState(layer, {"Up", {{finger, {0, 1, 0}}}, 0.0f});
        Frame();
    }
    Transform* finger = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, SwitchesAtOnceAndEasesThePoseIn) {
    EXPECT_TRUE(animator->Play("Up"));
    EXPECT_EQ(animator->CurrentStateName(), "Up");
    EXPECT_EQ(finger->localPosition.y, 1.0f) << "no ease: the pose is there at once";
    EXPECT_FALSE(animator->IsEasing());

    EXPECT_TRUE(animator->Play("Down"));
    EXPECT_EQ(animator->CurrentStateName(), "Down") << "the state is current at once";
    EXPECT_TRUE(animator->IsEasing());
    Frames(3);  // 0.05 s of 0.1 s: half way
    EXPECT_NEAR(finger->localPosition.y, 0.0f, 0.02f);
    Frames(4);
    EXPECT_FALSE(animator->IsEasing());
    EXPECT_EQ(finger->localPosition.y, -1.0f);
}

TEST_F(AnimatorTest, AnUnknownStateChangesNothing) {
    animator->Play("Up");
    EXPECT_FALSE(animator->Play("Pinch"));
    EXPECT_EQ(animator->CurrentStateName(), "Up");
    EXPECT_EQ(finger->localPosition.y, 1.0f);
    EXPECT_FALSE(animator->HasState("Pinch"));
    EXPECT_EQ(animator->CurrentStateName(7), "");
    animator->SetInteger("State", 3);
    animator->SetBool("Hold", true);
    EXPECT_EQ(animator->GetInteger("State"), 3);
    EXPECT_EQ(animator->GetInteger("Action"), 0);
    EXPECT_TRUE(animator->GetBool("Hold"));
    EXPECT_FALSE(animator->GetBool("Action"));
}

}  // namespace
}  // namespace engine::test
