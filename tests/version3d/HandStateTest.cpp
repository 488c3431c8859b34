// The hand-state components: keys and controller buttons choose the state the animator gets
// and the state objects shown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "tests/engine/EngineFixture.h"
#include "version3d/HandAnimatorManager.h"
#include "version3d/HandAnimatorManagerVR.h"

namespace {

using engine::SceneObject;

class HandStateTest : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        rig = SceneObject::Create("HandsRig");
        rig->SetActive(false);
        animator = rig->AddComponent<engine::Animator>();
        for (int number : {100, 100, 3, 10}) {
            SceneObject* shown = SceneObject::Create("State" + std::to_string(number), rig);
            models.push_back({number, shown});
        }
    }

    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const auto& model : models) {
            shown.push_back(model.go->ActiveSelf());
        }
        return shown;
    }

    void Keys(const std::vector<std::string>& keys) {
        Frame([&] {
            for (const std::string& key : keys) {
                engine::Input::SetKey(key, true);
            }
        });
        Frame([&] {
            for (const std::string& key : keys) {
                engine::Input::SetKey(key, false);
            }
        });
    }

    SceneObject* rig = nullptr;
    engine::Animator* animator = nullptr;
    std::vector<Version3D::StateModel> models;
};

TEST_F(HandStateTest, KeysChooseTheStateInTheirTableOrder) {
    auto* hands = rig->AddComponent<Version3D::HandAnimatorManager>();
    hands->stateModels = models;
    rig->SetActive(true);
    Frame();
    EXPECT_EQ(animator->GetInteger("State"), 100);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, false}));

    const struct {
        std::vector<std::string> keys;
        int state;
    } cases[] = {{{"0"}, 10}, {{"`"}, 0}, {{"5", "3"}, 3}, {{"I"}, 100}, {{"9"}, 9}};
    for (const auto& c : cases) {
        Keys(c.keys);
        EXPECT_EQ(animator->GetInteger("State"), c.state) << c.keys.front();
    }
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false}))
        << "a state with no entry hides every object";

    Frame([] { engine::Input::SetMouseButton(0, true); });
    EXPECT_TRUE(animator->GetBool("Action"));
    EXPECT_FALSE(animator->GetBool("Hold"));
}

TEST_F(HandStateTest, TheControllerButtonCyclesThroughTheStates) {
    engine::Input::SetJoystickNames({"Pad One", "Pad Two"});
    auto* hands = rig->AddComponent<Version3D::HandAnimatorManagerVR>();
    hands->stateModels = models;
    rig->SetActive(true);
    Frame();
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Pad One"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Pad Two"), 1);

    const auto release = [] {
        Frame([] { engine::Input::SetButton("joystick button 9", true); });
        Frame([] { engine::Input::SetButton("joystick button 9", false); });
    };
    release();
    EXPECT_EQ(animator->GetInteger("State"), 2) << "(100 + 1) modulo 9";
    hands->currentState = 0;
    for (int i = 0; i < 9; ++i) {
        release();
    }
    EXPECT_EQ(animator->GetInteger("State"), 0);

    Frame([] {
        engine::Input::SetAxis("Axis 12", 0.5f);
        engine::Input::SetButton("joystick button 15", true);
    });
    EXPECT_TRUE(animator->GetBool("Hold"));
    EXPECT_TRUE(animator->GetBool("Action"));
}

}  // namespace
