#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/HookRecorder.h"

namespace engine::test {
namespace {

/// Counts the frames its task has seen.
class Ticker : public Component {
public:
    int ticks = 0;
    TaskHandle handle;

    Task Count() {
        while (true) {
            ++ticks;
            co_await Task::NextFrame();
        }
    }

protected:
    void Awake() override { handle = StartCoroutine(Count()); }
};

/// Holds a scene's preparation until opened; opens itself when the test ends.
class Gate {
public:
    Gate() : opened(promise.get_future().share()) {}
    ~Gate() { Open(); }
    void Open() {
        if (!isOpen.exchange(true)) {
            promise.set_value();
        }
    }
    void Wait() const { opened.wait(); }

private:
    std::promise<void> promise;
    std::shared_future<void> opened;
    std::atomic<bool> isOpen{false};
};

class SceneLoadTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneManager::RegisterScene("First",
                                    {nullptr, [](Scene&) { SceneObject::Create("FirstObject"); }});
        SceneManager::RegisterScene("Second",
                                    {nullptr, [](Scene&) { SceneObject::Create("SecondObject"); }});
    }
    static std::string ActiveName() {
        return SceneManager::ActiveScene() ? SceneManager::ActiveScene()->Name() : "";
    }

    Journal journal;
};

TEST_F(SceneLoadTest, LoadReplacesEverySceneButKeepsSurvivorsWithTheirTasks) {
    SceneManager::LoadScene("First");
    SceneObject* keeper = SceneObject::Create("Keeper");
    SceneObject* keptChild = SceneObject::Create("KeptChild", keeper);
    Ticker* ticker = keptChild->AddComponent<Ticker>();
    SceneObject::DontDestroyOnLoad(keptChild);  // keeps the whole tree it belongs to
    Ref<Ticker> tickerRef(ticker);
    Frames(2);
    const int before = ticker->ticks;

    SceneManager::LoadScene("Second");
    EXPECT_EQ(ActiveName(), "Second");
    EXPECT_EQ(SceneObject::Find("FirstObject"), nullptr);
    EXPECT_NE(SceneObject::Find("SecondObject"), nullptr);
    ASSERT_TRUE(tickerRef);
    EXPECT_EQ(SceneObject::Find("Keeper"), keeper);
    EXPECT_EQ(keeper->GetScene(), &SceneManager::PersistentScene());
    EXPECT_EQ(keptChild->Parent(), keeper);
    Frames(3);
    EXPECT_TRUE(ticker->handle.Running());
    EXPECT_EQ(ticker->ticks, before + 3);
}

TEST_F(SceneLoadTest, LoadRequestedInsideAFrameHappensAtItsEnd) {
    SceneManager::LoadScene("First");
    HookRecorder* caller = SceneObject::Create("Caller")->AddComponent<HookRecorder>(journal);
    SceneObject::Create("After")->AddComponent<HookRecorder>(journal);
    Frame();
    caller->actions["Update"] = []() {
        SceneManager::LoadScene("Second");
        EXPECT_EQ(ActiveName(), "First");
    };
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (Journal{"Caller.Update", "After.Update", "Caller.OnDisable",
                                "Caller.OnDestroy", "After.OnDisable", "After.OnDestroy"}));
    EXPECT_EQ(ActiveName(), "Second");
}

TEST_F(SceneLoadTest, UnknownSceneIsAnErrorInTheLog) {
    SceneManager::LoadScene("First");
    SceneManager::LoadScene("Nowhere");
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "Scene 'Nowhere' couldn't be loaded because it is not registered"),
              2);
    Frame();
    EXPECT_EQ(ActiveName(), "First");
    EXPECT_NE(SceneObject::Find("FirstObject"), nullptr);
}

TEST_F(SceneLoadTest, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    Gate gate;
    std::atomic<bool> preparing{false};
    std::thread::id preparedOn;
    std::atomic<int> built{0};
    SceneManager::RegisterScene("Heavy", {[&]() {
                                              preparedOn = std::this_thread::get_id();
                                              preparing = true;
                                              gate.Wait();
                                          },
                                          [&](Scene&) {
                                              ++built;
                                              SceneObject::Create("HeavyObject");
                                          }});
    SceneManager::LoadScene("First");
    auto operation = SceneManager::LoadSceneAsync("Heavy");
    ASSERT_NE(operation, nullptr);
    operation->SetAllowSceneActivation(false);

    ASSERT_TRUE(Eventually([&]() { return preparing.load(); }));
    EXPECT_NE(preparedOn, std::this_thread::get_id());
    Frames(3);
    EXPECT_EQ(operation->Progress(), 0.0f);
    EXPECT_FALSE(operation->IsDone());

    gate.Open();
    ASSERT_TRUE(Eventually([&]() { return operation->Prepared(); }));
    Frames(5);
    EXPECT_EQ(operation->Progress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(built, 0) << "the scene is built only on activation";
    EXPECT_EQ(ActiveName(), "First");

    operation->SetAllowSceneActivation(true);
    Frame();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Progress(), 1.0f);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(ActiveName(), "Heavy");
    EXPECT_NE(SceneObject::Find("HeavyObject"), nullptr);
    EXPECT_EQ(SceneObject::Find("FirstObject"), nullptr);
}

TEST_F(SceneLoadTest, BackgroundLoadWithActivationAllowedIsDoneOnceReady) {
    SceneManager::LoadScene("First");
    auto operation = SceneManager::LoadSceneAsync("Second");
    ASSERT_TRUE(Eventually([&]() { return operation->Prepared(); }));
    Frame();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(ActiveName(), "Second");
}

TEST_F(SceneLoadTest, WaitingForPreparationsReturnsOnceEveryLoadIsPrepared) {
    SceneManager::RegisterScene(
        "Slow", {[]() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }, nullptr});
    auto first = SceneManager::LoadSceneAsync("Slow");
    auto second = SceneManager::LoadSceneAsync("Second");
    first->SetAllowSceneActivation(false);
    second->SetAllowSceneActivation(false);
    SceneManager::AwaitPreparations();
    EXPECT_TRUE(first->Prepared());
    EXPECT_TRUE(second->Prepared());
    EXPECT_EQ(first->Progress(), 0.9f);
    SceneManager::AwaitPreparations();  // nothing left to wait for
    second->SetAllowSceneActivation(true);
    Frame();
    EXPECT_EQ(ActiveName(), "Second");
}

TEST_F(SceneLoadTest, DestructionHooksMayDestroyOtherObjectsOfTheSceneBeingReplaced) {
    SceneManager::RegisterScene(
        "Tangled", {nullptr, [this](Scene&) {
                        SceneObject* owner = SceneObject::Create("Owner");
                        SceneObject* root = SceneObject::Create("Spawned");
                        SceneObject* child = SceneObject::Create("SpawnedChild", owner);
                        auto* recorder = owner->AddComponent<HookRecorder>(journal);
                        recorder->actions["OnDestroy"] = [root, child]() {
                            SceneObject::Destroy(root);
                            SceneObject::Destroy(child);
                        };
                    }});
    // Once at the end of a frame, once by a background activation at the start of one.
    SceneManager::LoadScene("Tangled");
    SceneObject::Find("Owner")->AddComponent<HookRecorder>(journal)->actions["Update"] = []() {
        SceneManager::LoadScene("Tangled");
    };
    Frame();
    EXPECT_EQ(ActiveName(), "Tangled");
    auto operation = SceneManager::LoadSceneAsync("First");
    ASSERT_TRUE(Eventually([&]() { return operation->Prepared(); }));
    Frames(2);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(ActiveName(), "First");
    EXPECT_EQ(SceneObject::Find("Spawned"), nullptr);
    EXPECT_GE(std::count(journal.begin(), journal.end(), "Owner.OnDestroy"), 2);
}

}  // namespace
}  // namespace engine::test
