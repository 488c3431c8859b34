#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/HookRecorder.h"

namespace engine::test {
namespace {

/// Sets a flag when the coroutine frame holding it is destroyed.
struct FrameGuard {
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

class TaskHost : public Component {
public:
    explicit TaskHost(Journal& journal) : journal(journal) {}

    Task Steps(std::string label, int count) {
        for (int i = 0; i < count; ++i) {
            journal.push_back(label + std::to_string(i));
            co_await Task::NextFrame();
        }
        journal.push_back(label + " done");
    }
    Task After(double seconds) {
        co_await Task::WaitSeconds(seconds);
        journal.push_back("waited at frame " + std::to_string(Time::FrameCount()));
    }
    Task Guarded(bool* destroyed) {
        FrameGuard guard{destroyed};
        while (true) {
            co_await Task::NextFrame();
        }
    }
    Task FailAt(int step) {
        for (int i = 0;; ++i) {
            if (i == step) {
                throw std::runtime_error("bad step");
            }
            co_await Task::NextFrame();
        }
    }
    void Ring() { journal.push_back("ring at " + std::to_string(Time::TimeSinceStart())); }

protected:
    void Update() override { journal.push_back("Update"); }

private:
    Journal& journal;
};

class TaskTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        host = SceneObject::Create("Host")->AddComponent<TaskHost>(journal);
        Frame();  // past Start
        journal.clear();
    }
    Journal Taken() { return std::exchange(journal, {}); }

    Journal journal;
    TaskHost* host = nullptr;
};

TEST_F(TaskTest, FirstStepRunsInsideStartAndLaterStepsFollowUpdateOncePerFrame) {
    const TaskHandle handle = host->StartCoroutine(host->Steps("s", 2));
    EXPECT_EQ(Taken(), Journal{"s0"});
    EXPECT_TRUE(handle.Running());
    Frame();
    EXPECT_EQ(Taken(), (Journal{"Update", "s1"}));
    Frame();
    EXPECT_EQ(Taken(), (Journal{"Update", "s done"}));
    EXPECT_FALSE(handle.Running());
    EXPECT_EQ(host->RunningTaskCount(), 0);
}

TEST_F(TaskTest, TaskStartedDuringUpdateDoesNotStepTwiceInThatFrame) {
    auto* starter = SceneObject::Create("Starter")->AddComponent<HookRecorder>(journal);
    Frame();
    starter->actions["Update"] = [this, starter]() {
        starter->actions.erase("Update");
        host->StartCoroutine(host->Steps("t", 1));
    };
    Taken();
    Frame();
    EXPECT_EQ(Taken(), (Journal{"Update", "Starter.Update", "t0"}));
    Frame();
    EXPECT_EQ(Taken(), (Journal{"Update", "Starter.Update", "t done"}));
}

TEST_F(TaskTest, WaitCountsScaledGameTimeAndNeverEndsInItsOwnFrame) {
    const long start = Time::FrameCount();
    host->StartCoroutine(host->After(0.0));
    Frame();
    EXPECT_EQ(Taken(), (Journal{"Update", "waited at frame " + std::to_string(start + 1)}));

    Time::SetTimeScale(0.5f);
    host->StartCoroutine(host->After(1.0));
    Frames(19, 0.1);
    for (const std::string& line : Taken()) {
        EXPECT_EQ(line, "Update");
    }
    Frame(0.1);
    EXPECT_EQ(Taken(), (Journal{"Update", "waited at frame " + std::to_string(start + 21)}));
}

TEST_F(TaskTest, StoppedTaskIsNeverResumed) {
    const TaskHandle handle = host->StartCoroutine(host->Steps("s", 5));
    Frame();
    handle.Stop();
    EXPECT_FALSE(handle.Running());
    Taken();
    Frames(3);
    EXPECT_EQ(Taken(), (Journal{"Update", "Update", "Update"}));
    handle.Stop();
    host->StopCoroutine(handle);
    EXPECT_FALSE(TaskHandle().Running());
}

TEST_F(TaskTest, DeactivationEndsTasksForGood) {
    bool frameDestroyed = false;
    const TaskHandle steps = host->StartCoroutine(host->Steps("s", 5));
    const TaskHandle guarded = host->StartCoroutine(host->Guarded(&frameDestroyed));
    host->GetSceneObject().SetActive(false);
    EXPECT_FALSE(steps.Running());
    EXPECT_FALSE(guarded.Running());
    EXPECT_TRUE(frameDestroyed) << "an ended task releases what it holds";
    host->GetSceneObject().SetActive(true);
    Taken();
    Frames(2);
    EXPECT_EQ(Taken(), (Journal{"Update", "Update"}));
}

TEST_F(TaskTest, DestructionEndsTasksAndReleasesThem) {
    bool frameDestroyed = false;
    const TaskHandle guarded = host->StartCoroutine(host->Guarded(&frameDestroyed));
    SceneObject::Destroy(&host->GetSceneObject());
    EXPECT_FALSE(guarded.Running());
    EXPECT_TRUE(frameDestroyed);
    Frame();
}

TEST_F(TaskTest, TaskThatThrowsIsLoggedAndEndedWhileTheFrameGoesOn) {
    const TaskHandle atOnce = host->StartCoroutine(host->FailAt(0));
    const TaskHandle later = host->StartCoroutine(host->FailAt(1));
    const TaskHandle healthy = host->StartCoroutine(host->Steps("s", 3));
    EXPECT_FALSE(atOnce.Running());
    EXPECT_TRUE(later.Running());
    Frame();
    EXPECT_FALSE(later.Running());
    EXPECT_TRUE(healthy.Running());
    EXPECT_EQ(log.Count(LogLevel::Error, "Task of TaskHost on 'Host' failed: bad step"), 2);
    Frames(2);
    EXPECT_EQ(Taken(), (Journal{"s0", "Update", "s1", "Update", "s2", "Update", "s done"}));
}

TEST_F(TaskTest, TaskOnAnInactiveObjectIsRefusedWithAWarning) {
    host->GetSceneObject().SetActive(false);
    const TaskHandle handle = host->StartCoroutine(host->Steps("s", 1));
    EXPECT_FALSE(handle.Running());
    EXPECT_TRUE(Taken().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Coroutine couldn't be started because the object 'Host' is inactive"),
              1);
}

TEST_F(TaskTest, InvokeCallsARegisteredOperationByNameAfterItsDelay) {
    Component::RegisterOperation<TaskHost>("Ring", &TaskHost::Ring);
    host->Invoke("Ring", 0.5f);
    EXPECT_TRUE(host->IsInvoking());
    Frames(29, 0.5 / 30);
    for (const std::string& line : Taken()) {
        EXPECT_EQ(line, "Update");
    }
    Frame(0.5 / 30);
    EXPECT_EQ(Taken(), (Journal{"Update", "ring at " + std::to_string(Time::TimeSinceStart())}));
    EXPECT_FALSE(host->IsInvoking());

    host->Invoke("Ring", 0.1f);
    host->CancelInvoke();
    Frames(10, 0.1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Update"), 10);
    EXPECT_EQ(journal.size(), 10u) << "a cancelled call never comes";
}

TEST_F(TaskTest, InvokeOfAnUnknownNameIsAnError) {
    host->Invoke("ShowReteBox", 1.0f);
    EXPECT_FALSE(host->IsInvoking());
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "Trying to Invoke method TaskHost.ShowReteBox couldn't be called."),
              1);
    Frames(2, 1.0);
}

TEST(TimeTest, GameTimeIsScaledAndUnscaledTimeIsNot) {
    Time::Reset();
    Time::Advance(0.1);
    Time::SetTimeScale(0.5f);
    Time::Advance(0.2);
    EXPECT_EQ(Time::FrameCount(), 2);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.2f);
    EXPECT_NEAR(Time::TimeSinceStartPrecise(), 0.2, 1e-12);
    EXPECT_NEAR(Time::UnscaledTimeSinceStart(), 0.3, 1e-12);
    Time::SetTimeScale(-1.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Time::Reset();
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace engine::test
