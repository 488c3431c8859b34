#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/HookRecorder.h"

namespace engine::test {
namespace {

class LifecycleTest : public EngineFixture {
protected:
    HookRecorder* Recorded(const std::string& name, SceneObject* parent = nullptr) {
        return SceneObject::Create(name, parent)->AddComponent<HookRecorder>(journal);
    }
    /// The journal's entries since the last call.
    Journal Taken() { return std::exchange(journal, {}); }

    Journal journal;
};

TEST_F(LifecycleTest, BuiltSceneWakesEveryObjectBeforeAnyStarts) {
    SceneManager::RegisterScene("Built", {nullptr, [this](Scene&) {
                                              Recorded("A");
                                              Recorded("B", SceneObject::Find("A"));
                                              Recorded("C");
                                              EXPECT_TRUE(journal.empty()) << "woke while building";
                                          }});
    SceneManager::LoadScene("Built");
    EXPECT_EQ(Taken(),
              (Journal{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable"}));
    Frame();
    EXPECT_EQ(Taken(),
              (Journal{"A.Start", "B.Start", "C.Start", "A.Update", "B.Update", "C.Update"}));
    Frame();
    EXPECT_EQ(Taken(), (Journal{"A.Update", "B.Update", "C.Update"}));
}

TEST_F(LifecycleTest, ComponentAddedAtRunTimeWakesInsideTheCall) {
    HookRecorder* host = Recorded("Host");
    Frame();
    Taken();
    host->actions["Update"] = [this, host]() {
        host->actions.erase("Update");
        SceneObject::Create("Late")->AddComponent<HookRecorder>(journal);
        journal.push_back("added");
    };
    Frame();
    EXPECT_EQ(Taken(), (Journal{"Host.Update", "Late.Awake", "Late.OnEnable", "added"}));
    Frame();
    EXPECT_EQ(Taken(), (Journal{"Late.Start", "Host.Update", "Late.Update"}));
}

TEST_F(LifecycleTest, DeactivationSleepsTheSubtreeAndReactivationWakesItWithoutRepeats) {
    Recorded("Parent");
    Recorded("Child", SceneObject::Find("Parent"));
    SceneObject* parent = SceneObject::Find("Parent");
    Frame();
    Taken();

    parent->SetActive(false);
    EXPECT_EQ(Taken(), (Journal{"Parent.OnDisable", "Child.OnDisable"}));
    Frames(2);
    EXPECT_TRUE(Taken().empty()) << "inactive objects must not update";

    parent->SetActive(true);
    EXPECT_EQ(Taken(), (Journal{"Parent.OnEnable", "Child.OnEnable"}));
    Frame();
    EXPECT_EQ(Taken(), (Journal{"Parent.Update", "Child.Update"})) << "Awake and Start run once";
}

TEST_F(LifecycleTest, ObjectCreatedInactiveWakesOnFirstActivation) {
    SceneObject* dormant = SceneObject::Create("Dormant");
    dormant->SetActive(false);
    dormant->AddComponent<HookRecorder>(journal);
    Frames(2);
    EXPECT_TRUE(Taken().empty());

    dormant->SetActive(true);
    EXPECT_EQ(Taken(), (Journal{"Dormant.Awake", "Dormant.OnEnable"}));
    Frame();
    EXPECT_EQ(Taken(), (Journal{"Dormant.Start", "Dormant.Update"}));
}

TEST_F(LifecycleTest, ChildMovedUnderAnInactiveParentSleeps) {
    SceneObject* hidden = SceneObject::Create("Hidden");
    hidden->SetActive(false);
    HookRecorder* mover = Recorded("Mover");
    Taken();
    mover->GetSceneObject().SetParent(hidden);
    EXPECT_EQ(Taken(), (Journal{"Mover.OnDisable"}));
    Frame();
    EXPECT_TRUE(Taken().empty());
}

TEST_F(LifecycleTest, DisabledComponentAwakesButNeitherStartsNorUpdatesUntilEnabled) {
    SceneManager::RegisterScene("WithDisabled",
                                {nullptr, [this](Scene&) { Recorded("Off")->SetEnabled(false); }});
    SceneManager::LoadScene("WithDisabled");
    EXPECT_EQ(Taken(), (Journal{"Off.Awake"}));
    Frames(2);
    EXPECT_TRUE(Taken().empty());

    HookRecorder* off = SceneObject::Find("Off")->GetComponent<HookRecorder>();
    off->SetEnabled(true);
    EXPECT_EQ(Taken(), (Journal{"Off.OnEnable"}));
    Frame();
    EXPECT_EQ(Taken(), (Journal{"Off.Start", "Off.Update"}));
    off->SetEnabled(false);
    EXPECT_EQ(Taken(), (Journal{"Off.OnDisable"}));
    Frame();
    EXPECT_TRUE(Taken().empty());
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    HookRecorder* killer = Recorded("Killer");
    HookRecorder* victim = Recorded("Victim");
    Recorded("Heir", &victim->GetSceneObject());
    Ref<SceneObject> victimRef(&victim->GetSceneObject());
    Ref<HookRecorder> victimComponent(victim);
    Frame();
    Taken();

    killer->actions["Update"] = [&]() {
        killer->actions.erase("Update");
        SceneObject::Destroy(&victim->GetSceneObject());
        EXPECT_TRUE(victimRef) << "still there until the frame ends";
        EXPECT_TRUE(victimRef->IsDestroyed());
        EXPECT_EQ(SceneObject::Find("Victim"), nullptr) << "a doomed object is not found";
    };
    Frame();
    EXPECT_EQ(Taken(), (Journal{"Killer.Update", "Victim.Update", "Heir.Update", "Victim.OnDisable",
                                "Victim.OnDestroy", "Heir.OnDisable", "Heir.OnDestroy"}));
    EXPECT_FALSE(victimRef);
    EXPECT_EQ(victimRef.Get(), nullptr);
    EXPECT_FALSE(victimComponent);
    EXPECT_EQ(SceneObject::Find("Heir"), nullptr);
    Frame();
    EXPECT_EQ(Taken(), (Journal{"Killer.Update"}));
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsItsObject) {
    SceneObject* object = SceneObject::Create("Object");
    auto* first = object->AddComponent<HookRecorder>(journal);
    object->AddComponent<HookRecorder>(journal);
    Ref<HookRecorder> firstRef(first);
    Frame();
    Taken();

    SceneObject::Destroy(first);
    EXPECT_EQ(Taken(), (Journal{"Object.OnDisable", "Object.OnDestroy"}));
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(object->GetComponents<HookRecorder>().size(), 1u);
    Frame();
    EXPECT_EQ(Taken(), (Journal{"Object.Update"}));
}

TEST_F(LifecycleTest, DestroyingATransformDestroysItsObject) {
    SceneObject* object = SceneObject::Create("Object");
    object->AddComponent<HookRecorder>(journal);
    Ref<SceneObject> ref(object);
    SceneObject::Destroy(&object->GetTransform());
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, HookThatThrowsIsLoggedAndTheFrameGoesOn) {
    for (const char* hook : {"Awake", "OnEnable", "Start", "Update", "OnDisable", "OnDestroy"}) {
        SCOPED_TRACE(hook);
        SceneManager::Reset();
        log.Clear();
        HookRecorder* faulty = nullptr;
        SceneManager::RegisterScene("S", {nullptr, [&](Scene&) {
                                              faulty = Recorded("Faulty");
                                              faulty->failures[hook] = "boom";
                                              Recorded("Healthy");
                                          }});
        SceneManager::LoadScene("S");
        Frame();
        faulty->GetSceneObject().SetActive(false);
        SceneObject::Destroy(&faulty->GetSceneObject());
        Frame();
        EXPECT_GE(log.Count(LogLevel::Error,
                            std::string("HookRecorder.") + hook + " on 'Faulty' failed: boom"),
                  1);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "Healthy.Update"), 2);
        Taken();
    }
}

}  // namespace
}  // namespace engine::test
