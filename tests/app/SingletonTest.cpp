#include "app/Singleton.h"

#include <gtest/gtest.h>

#include "app/SceneLoader.h"
#include "engine/core/Application.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "mainscene/AudioController.h"
#include "tests/app/AppFixture.h"

namespace app::test {
namespace {

using engine::LogLevel;
using engine::SceneManager;
using engine::SceneObject;

class Probe : public Singleton<Probe> {};
/// Read only by the quitting test, so no other test sees its raised flag.
class QuitProbe : public Singleton<QuitProbe> {};

const std::string TOO_MANY =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
    "Reopening the scene might fix it.";

std::string Created(const std::string& type) {
    return "[Singleton] An instance of " + type + " is needed in the scene, so '(singleton) " +
           type + "' was created with DontDestroyOnLoad.";
}

std::string AfterQuit(const std::string& type) {
    return "[Singleton] Instance '" + type +
           "' already destroyed on application quit. Won't create again - returning null.";
}

class SingletonTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        RegisterScenes();
        SceneManager::LoadScene("InitScene");
    }
};

TEST_F(SingletonTest, FirstReadCreatesAnInstanceThatSurvivesTheSceneChange) {
    AudioController* audio = AudioController::Instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->GetSceneObject().Name(), "(singleton) AudioController");
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"info: " + Created("AudioController")});
    EXPECT_EQ(audio->otherSoundsSourcesCount, 3) << "a created instance has its defaults";

    const engine::Ref<AudioController> kept(audio);
    SceneManager::LoadScene("MainScene");
    Frame();
    ASSERT_TRUE(kept);
    EXPECT_EQ(AudioController::Instance(), audio);
    EXPECT_EQ(AudioController::Instance(), audio);
    EXPECT_EQ(SceneManager::FindObjectsOfType<AudioController>().size(), 1u);
    EXPECT_EQ(log.Lines().size(), 1u) << "later reads log nothing";
}

TEST_F(SingletonTest, EveryClassHasItsOwnInstance) {
    AudioController* audio = AudioController::Instance();
    SceneLoader* loader = SceneLoader::Instance();
    ASSERT_NE(loader, nullptr);
    EXPECT_NE(&loader->GetSceneObject(), &audio->GetSceneObject());
    EXPECT_EQ(loader->GetSceneObject().Name(), "(singleton) SceneLoader");
    EXPECT_FALSE(loader->sceneLoaderImage);
    EXPECT_EQ(loader->fadeDuration, 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Info, Created("SceneLoader")), 1);
}

TEST_F(SingletonTest, InstanceStandingInTheSceneIsFoundNotCreated) {
    SceneObject* holder = SceneObject::Create("Holder");
    Probe* placed = holder->AddComponent<Probe>();
    EXPECT_EQ(Probe::Instance(), placed);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SingletonTest, InactiveComponentDoesNotCount) {
    SceneObject* hidden = SceneObject::Create("Hidden");
    hidden->AddComponent<Probe>();
    hidden->SetActive(false);
    Probe* probe = Probe::Instance();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->GetSceneObject().Name(), "(singleton) Probe");
    EXPECT_EQ(log.Count(LogLevel::Info, Created("Probe")), 1);
}

TEST_F(SingletonTest, TwoActiveInstancesAreReportedOnceThenTheCachedOneIsUsed) {
    Probe* a = SceneObject::Create("A")->AddComponent<Probe>();
    Probe* b = SceneObject::Create("B")->AddComponent<Probe>();
    Probe* chosen = Probe::Instance();
    ASSERT_TRUE(chosen == a || chosen == b);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Probe::Instance(), chosen);
    }
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"error: " + TOO_MANY});
    EXPECT_EQ(SceneManager::FindObjectsOfType<Probe>().size(), 2u) << "nothing is created";

    SceneObject::Destroy(&chosen->GetSceneObject());
    Probe* other = chosen == a ? b : a;
    EXPECT_EQ(Probe::Instance(), other) << "the destroyed one is not handed out";
    EXPECT_EQ(log.Count(LogLevel::Error, TOO_MANY), 1);
}

TEST_F(SingletonTest, InstanceOfAnUnloadedSceneIsLookedUpAgain) {
    SceneManager::RegisterScene(
        "WithProbe",
        {nullptr, [](engine::Scene&) { SceneObject::Create("Holder")->AddComponent<Probe>(); }});
    SceneManager::LoadScene("WithProbe");
    const engine::Ref<Probe> first(Probe::Instance());
    ASSERT_TRUE(first);

    SceneManager::LoadScene("WithProbe");
    EXPECT_FALSE(first);
    Probe* second = Probe::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->IsDestroyed());
    EXPECT_EQ(&second->GetSceneObject(), SceneObject::Find("Holder"));

    SceneManager::LoadScene("MainScene");
    Probe* created = Probe::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetSceneObject().Name(), "(singleton) Probe");
    EXPECT_TRUE(log.Lines() == std::vector<std::string>{"info: " + Created("Probe")});
}

// Quitting cannot be undone in a process; this test stands alone.
TEST_F(SingletonTest, AfterQuittingEveryReadGivesNothingAndCreatesNothing) {
    ASSERT_NE(QuitProbe::Instance(), nullptr);
    engine::Application::NotifyQuitting();
    log.Clear();

    EXPECT_EQ(QuitProbe::Instance(), nullptr);
    EXPECT_EQ(QuitProbe::Instance(), nullptr);
    EXPECT_EQ(AudioController::Instance(), nullptr) << "also a class first read after quitting";
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"warning: " + AfterQuit("QuitProbe"),
                                                     "warning: " + AfterQuit("QuitProbe"),
                                                     "warning: " + AfterQuit("AudioController")}));
    EXPECT_TRUE(SceneManager::FindObjectsOfType<AudioController>().empty());
    EXPECT_EQ(SceneObject::Find("(singleton) AudioController"), nullptr);
}

}  // namespace
}  // namespace app::test
