// The windowed main loop draws a frame when what the 3D views show changed, and only then.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/TestShapes.h"

namespace engine::test {
namespace {

// Frames after the start in which the window's own events may still come.
constexpr int MAX_SETTLE_FRAMES = 200;

class EngineDrawTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Settings settings;
        settings.backend.width = settings.backend.height = 100;
        std::string error;
        ASSERT_TRUE(Engine::Start(settings, error)) << error;  // offscreen window
        started = true;
        SceneManager::RegisterScene("Stage", {.prepare = {}, .build = [this](Scene&) {
                                                  SceneObject* eye = SceneObject::Create("Eye");
                                                  eye->GetTransform().localPosition = {0, 0, 4};
                                                  eye->AddComponent<Camera>()->orthographic = false;
                                                  solid = SceneObject::Create("Solid");
                                                  solid->AddComponent<MeshRenderer>()->mesh =
                                                      TestShapes::Capsule(0.5f, 1.0f, 16,
                                                                          {1, 0, 0, 1});
                                              }});
        SceneManager::LoadScene("Stage");
    }
    void TearDown() override {
        if (started) {
            Engine::Shutdown();
        }
        EngineFixture::TearDown();
    }
    /// Runs frames until one draws nothing: the loop has gone idle.
    static bool SettleIdle() {
        for (int i = 0; i < MAX_SETTLE_FRAMES; ++i) {
            const long before = Engine::DrawnFrames();
            Engine::Frame();
            if (Engine::DrawnFrames() == before) {
                return true;
            }
        }
        return false;
    }

    SceneObject* solid = nullptr;
    bool started = false;
};

TEST_F(EngineDrawTest, AnIdleWindowDrawsAgainOnlyWhenSomethingIn3dMoved) {
    ASSERT_TRUE(SettleIdle());
    const long idle = Engine::DrawnFrames();
    Engine::Frame();
    EXPECT_EQ(Engine::DrawnFrames(), idle) << "nothing moved: no draw";
    solid->GetTransform().localPosition.x = 0.3f;  // as a task or a script would move it
    Engine::Frame();
    EXPECT_EQ(Engine::DrawnFrames(), idle + 1) << "the 3D view changed: one draw";
}

}  // namespace
}  // namespace engine::test
