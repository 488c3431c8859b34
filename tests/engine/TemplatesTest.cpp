#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

/// Notes, when it wakes, how much of its tree already exists.
class TreeProbe : public Component {
public:
    int childrenAtAwake = -1;
    bool parentAtAwake = false;
    int awakeCount = 0;

protected:
    void Awake() override {
        ++awakeCount;
        childrenAtAwake = GetSceneObject().ChildCount();
        parentAtAwake = GetSceneObject().Parent() != nullptr;
    }
};

class TemplatesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Templates::Register("Templates/Keys/WhiteKey", [](SceneObject& root) {
            root.AddComponent<TreeProbe>();
            root.GetTransform().localPosition = {1.0f, 0.0f, 0.0f};
            SceneObject::Create("Label", &root)->AddComponent<TreeProbe>();
            SceneObject::Create("Shade", &root);
        });
    }
};

TEST_F(TemplatesTest, CopyIsCompleteBeforeAnyOfItsComponentsWakes) {
    SceneObject* copy = Templates::Instantiate("Templates/Keys/WhiteKey");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "WhiteKey");
    const TreeProbe* probe = copy->GetComponent<TreeProbe>();
    EXPECT_EQ(probe->awakeCount, 1);
    EXPECT_EQ(probe->childrenAtAwake, 2);
    EXPECT_EQ(copy->FindChild("Label")->GetComponent<TreeProbe>()->awakeCount, 1);

    SceneObject* second = Templates::Instantiate("Templates/Keys/WhiteKey");
    EXPECT_NE(second, copy) << "every copy is a fresh tree";
    EXPECT_EQ(second->ChildCount(), 2);
}

TEST_F(TemplatesTest, CopyUnderAParentKeepsOrResetsItsPlacement) {
    SceneObject* keyboard = SceneObject::Create("Keyboard");
    keyboard->GetTransform().localPosition = {10.0f, 0.0f, 0.0f};

    SceneObject* local = Templates::Instantiate("Templates/Keys/WhiteKey", keyboard, false);
    EXPECT_EQ(local->Parent(), keyboard);
    EXPECT_TRUE(local->GetComponent<TreeProbe>()->parentAtAwake);
    EXPECT_NEAR(local->GetTransform().localPosition.x, 1.0f, 1e-5f);
    EXPECT_NEAR(local->GetTransform().Position().x, 11.0f, 1e-5f);

    SceneObject* world = Templates::Instantiate("Templates/Keys/WhiteKey", keyboard, true);
    EXPECT_NEAR(world->GetTransform().Position().x, 1.0f, 1e-5f);
    EXPECT_EQ(keyboard->ChildCount(), 2);
}

TEST_F(TemplatesTest, CopyUnderAnInactiveParentWakesWhenTheParentDoes) {
    SceneObject* hidden = SceneObject::Create("Hidden");
    hidden->SetActive(false);
    SceneObject* copy = Templates::Instantiate("Templates/Keys/WhiteKey", hidden);
    EXPECT_EQ(copy->GetComponent<TreeProbe>()->awakeCount, 0);
    hidden->SetActive(true);
    EXPECT_EQ(copy->GetComponent<TreeProbe>()->awakeCount, 1);
}

TEST_F(TemplatesTest, UnknownPathIsAnErrorAndGivesNothing) {
    EXPECT_EQ(Templates::Instantiate("Templates/Nothing"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "The template 'Templates/Nothing' you want to instantiate does not exist"),
              1);
    EXPECT_FALSE(Templates::Exists("Templates/Nothing"));
    EXPECT_TRUE(Templates::Exists("Templates/Keys/WhiteKey"));
}

}  // namespace
}  // namespace engine::test
