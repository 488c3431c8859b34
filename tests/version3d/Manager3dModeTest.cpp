// The 3D mode manager's set-up, poses and hands button, on a small stand-in of the main screen.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "mainscene/OutputController.h"
#include "scenes/Instrument3dView.h"
#include "scenes/SceneBuilder.h"
#include "tests/engine/EngineFixture.h"
#include "version3d/Manager3dMode.h"

namespace {

using engine::SceneObject;
using Version3D::Manager3dMode;

class Manager3dModeTest : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scenes::Instrument3dView::Register();
        canvas = SceneBuilder::Canvas("Canvas");
        SceneObject::Create("Background", canvas, true);
        handsButton =
            SceneObject::Create("Btn3Dmode", canvas, true)->AddComponent<engine::Button>();
        for (const char* name : {"BtnFlute", "BtnImgPhoto", "BackgroundLeft"}) {
            SceneObject::Create(name, canvas, true);
        }
        view = SceneObject::Create("Controller")->AddComponent<OutputController>();

        SceneObject* root = SceneObject::Create("3DInstrument");
        root->SetActive(false);
        manager = root->AddComponent<Manager3dMode>();
        SceneObject* rig = SceneObject::Create("HandsRig", root);
        animator = rig->AddComponent<engine::Animator>();
        const int layer = animator->AddLayer("Fingering");
        for (const char* state : {"None", "1 2h 3"}) {
            animator->AddState(layer, {state, {}, 0.0f});
        }
        hands = SceneObject::Create("Hands", rig)->AddComponent<engine::MeshRenderer>();
        hole = SceneObject::Create("Hole0", root);
        manager->_animator = animator;
        manager->handsMesh = hands;
        manager->holes = {hole};
        root->SetActive(true);
    }

    SceneObject* canvas = nullptr;
    engine::Button* handsButton = nullptr;
    OutputController* view = nullptr;
    Manager3dMode* manager = nullptr;
    engine::Animator* animator = nullptr;
    engine::MeshRenderer* hands = nullptr;
    SceneObject* hole = nullptr;
};

TEST_F(Manager3dModeTest, SetUpWiresThePanoramaButtonAndHandsTheHolesToTheView) {
    EXPECT_EQ(Manager3dMode::Instance.Get(), manager);
    ASSERT_GT(canvas->ChildCount(), 0);
    EXPECT_EQ(canvas->Child(0)->Name(), "ButtonPanorama");
    for (const char* name : {"BtnFlute", "BtnImgPhoto", "BackgroundLeft"}) {
        EXPECT_FALSE(canvas->FindChild(name)->ActiveSelf()) << name;
    }
    ASSERT_EQ(view->holes.size(), 1u);
    EXPECT_EQ(view->holes[0].Get(), hole);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "ControlCamera"), 1)
        << "this stand-in has no camera";
}

TEST_F(Manager3dModeTest, PlayNoteNamesTheStateExactlyAndKeepsThePoseForAnUnknownOne) {
    manager->PlayNote("");
    EXPECT_EQ(animator->CurrentStateName(), "None");
    manager->PlayNote("1 2h 3");
    EXPECT_EQ(animator->CurrentStateName(), "1 2h 3");
    manager->PlayNote("1  2h 3");
    manager->PlayNote("3 2h 1");
    manager->PlayNote("1  2h 3");
    EXPECT_EQ(animator->CurrentStateName(), "1 2h 3");
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "no pose named '1  2h 3'"), 1);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "no pose named '3 2h 1'"), 1);
}

TEST_F(Manager3dModeTest, TheHandsButtonHidesShowsAndHidesTheHands) {
    std::vector<bool> drawn;
    for (int press = 0; press < 3; ++press) {
        handsButton->onClick.Invoke();
        drawn.push_back(hands->Enabled());
    }
    EXPECT_EQ(drawn, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(manager->NumMod(), -1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Hands"), 3);
}

TEST_F(Manager3dModeTest, AGoneManagerReadsAsAbsent) {
    SceneObject::Destroy(&manager->GetSceneObject());
    Frame();
    EXPECT_FALSE(Manager3dMode::Instance);
}

}  // namespace
