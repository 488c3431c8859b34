#include "scenes/Initializer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "mainscene/AudioController.h"
#include "tests/app/AppFixture.h"

namespace app::test {
namespace {

using engine::SceneManager;
using engine::SceneObject;

class InitializerTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        WriteClip("a4", 0.5);
        WriteClip("c5", 0.25);
    }
    /// Loads InitScene with an Initializer in it: it wakes now, at time 0.
    void Launch(bool disableScreenSleep = false) {
        RegisterScenes([disableScreenSleep]() {
            SceneObject::Create("Initializer")->AddComponent<Initializer>()->disableScreenSleep =
                disableScreenSleep;
        });
        SceneManager::LoadScene("InitScene");
    }
};

TEST_F(InitializerTest, ScreenSleepIsChangedOnlyWhenAsked) {
    constexpr int PLATFORM_SETTING = 45;
    engine::Application::SetSleepTimeout(PLATFORM_SETTING);
    Launch(false);
    EXPECT_EQ(engine::Application::SleepTimeout(), PLATFORM_SETTING);

    SceneManager::Reset();
    Launch(true);
    EXPECT_EQ(engine::Application::SleepTimeout(), engine::Application::SLEEP_NEVER);
}

TEST_F(InitializerTest, WakingFillsTheAudioControllersLibraryAndSources) {
    Launch();
    AudioController* audio = AudioController::Instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->GetSceneObject().Name(), "(singleton) AudioController");
    EXPECT_EQ(audio->sounds.size(), 2u);
    SceneObject* parent = audio->GetSceneObject().FindChild("SoursesParent");
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->GetComponents<engine::AudioSource>().size(), 4u);
}

TEST_F(InitializerTest, MainSceneLoadBeginsTwoSecondsAfterWakingNotEarlier) {
    Launch();
    const engine::Ref<AudioController> audio(AudioController::Instance());
    while (engine::Time::TimeSinceStartPrecise() + STEP < 2.0 - 1e-6) {
        Frame();
        ASSERT_EQ(*mainScenePrepared, 0) << "at " << engine::Time::TimeSinceStart() << " s";
    }
    // A load started by now would have begun preparing on its thread.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(*mainScenePrepared, 0);
    EXPECT_EQ(ActiveSceneName(), "InitScene");

    EXPECT_GT(FramesUntilMainScene(), 0);
    EXPECT_EQ(*mainScenePrepared, 1);
    EXPECT_EQ(SceneObject::Find("Initializer"), nullptr);
    EXPECT_NE(SceneObject::Find("MainObject"), nullptr);
    EXPECT_TRUE(audio) << "the audio controller survives the switch";
    EXPECT_NE(SceneObject::Find("(singleton) SceneLoader"), nullptr);
}

TEST_F(InitializerTest, SwitchIsLostWhenTheInitializerIsDeactivatedDuringTheDelay) {
    Launch();
    Frames(60);
    SceneObject::Find("Initializer")->SetActive(false);
    Frames(120);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(*mainScenePrepared, 0);
    EXPECT_EQ(ActiveSceneName(), "InitScene");
}

}  // namespace
}  // namespace app::test
