#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/HookRecorder.h"

namespace engine::test {
namespace {

// A real click through the event system inside Engine::Step: whatever its handler destroys or
// loads must wait for the end of the frame, as it does from an Update.
class EngineFrameTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneManager::RegisterScene("First", {.prepare = {}, .build = [this](Scene&) { Build(); }});
        SceneManager::RegisterScene("Second", {});
        SceneManager::LoadScene("First");
    }

    void Build() {
        SceneObject* canvas = SceneObject::Create("Canvas", nullptr, true);
        canvas->AddComponent<Canvas>();
        SceneObject* object = SceneObject::Create("Button", canvas, true);
        object->GetRectTransform()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 200.0f});
        object->AddComponent<Image>();
        button = object->AddComponent<Button>();
        doomed = SceneObject::Create("Doomed", nullptr, true);
        doomed->AddComponent<HookRecorder>(journal);
    }

    void Click() {
        const glm::vec4 rect = button->GetSceneObject().GetRectTransform()->ScreenRect();
        const glm::vec2 centre(rect.x + rect.z / 2.0f, rect.y + rect.w / 2.0f);
        Frame([centre] {
            Input::SetMousePosition(centre);
            Input::SetMouseButton(0, true);
        });
        Frame([] { Input::SetMouseButton(0, false); });
    }

    Button* button = nullptr;
    SceneObject* doomed = nullptr;
    Journal journal;
};

TEST_F(EngineFrameTest, WhatAClickDestroysDiesAtTheEndOfTheFrame) {
    Frame();
    const Ref<SceneObject> kept = doomed;
    bool presentInHandler = false;
    bool markedInHandler = false;
    button->onClick.AddListener([&] {
        SceneObject::Destroy(kept.Get());
        presentInHandler = static_cast<bool>(kept);
        markedInHandler = kept && kept->IsDestroyed();
    });
    journal.clear();
    Click();
    EXPECT_TRUE(presentInHandler) << "a Ref reads as gone only once the frame is over";
    EXPECT_TRUE(markedInHandler);
    EXPECT_FALSE(kept);
    EXPECT_EQ(journal,
              (Journal{"Doomed.Update", "Doomed.Update", "Doomed.OnDisable", "Doomed.OnDestroy"}))
        << "the frame of the click still updates it; the destruction hooks come at its end";
}

TEST_F(EngineFrameTest, ALoadSceneFromAClickSwapsTheScenesAtTheEndOfTheFrame) {
    Frame();
    std::string sceneInHandler;
    button->onClick.AddListener([&] {
        SceneManager::LoadScene("Second");
        sceneInHandler = SceneManager::ActiveScene()->Name();
    });
    journal.clear();
    Click();
    EXPECT_EQ(sceneInHandler, "First");
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Second");
    EXPECT_EQ(journal,
              (Journal{"Doomed.Update", "Doomed.Update", "Doomed.OnDisable", "Doomed.OnDestroy"}))
        << "the old scene still updates in the frame of the click";
}

}  // namespace
}  // namespace engine::test
