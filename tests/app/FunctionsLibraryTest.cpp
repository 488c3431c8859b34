#include "app/FunctionsLibrary.h"

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "tests/app/AppFixture.h"

namespace app::test {
namespace {

class Host : public engine::Component {};

class CallWithDelayTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        host = engine::SceneObject::Create("Host")->AddComponent<Host>();
        Frame();
    }
    engine::TaskHandle Start(float delay) {
        return host->StartCoroutine(FunctionsLibrary::CallWithDelay([this]() { ++calls; }, delay));
    }

    Host* host = nullptr;
    int calls = 0;
};

TEST_F(CallWithDelayTest, CallsOnceWhenItsDelayOfGameTimeIsOver) {
    const engine::TaskHandle handle = Start(0.5f);
    Frames(29);
    EXPECT_EQ(calls, 0);
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(handle.Running());
    Frames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(CallWithDelayTest, ZeroDelayCallsOnALaterFrameNeverInsideTheStart) {
    Start(0.0f);
    EXPECT_EQ(calls, 0);
    Frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(CallWithDelayTest, StoppedDuringItsWaitNeverCalls) {
    const engine::TaskHandle handle = Start(1.0f);
    Frames(30);
    handle.Stop();
    Frames(90);
    EXPECT_EQ(calls, 0);
}

TEST_F(CallWithDelayTest, EndsWithItsComponentsObject) {
    Start(0.5f);
    host->GetSceneObject().SetActive(false);
    host->GetSceneObject().SetActive(true);
    Start(0.5f);
    engine::SceneObject::Destroy(&host->GetSceneObject());
    Frames(60);
    EXPECT_EQ(calls, 0);
}

TEST_F(CallWithDelayTest, EmptyActionIsHarmless) {
    const engine::TaskHandle handle = host->StartCoroutine(FunctionsLibrary::CallWithDelay({}, 0));
    Frame();
    EXPECT_FALSE(handle.Running());
}

}  // namespace
}  // namespace app::test
