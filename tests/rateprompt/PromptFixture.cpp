#include "tests/rateprompt/PromptFixture.h"

#include <fstream>
#include <sstream>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace rateprompt::test {

void PromptFixture::SetUp() {
    EngineFixture::SetUp();
    engine::EventSystem::Reset();
    engine::PlayerPrefs::SetFile(folder / "prefs.json");
    statsFile = folder / "rate_prompt.json";
}

void PromptFixture::TearDown() {
    engine::PlayerPrefs::SetFile({});
    EngineFixture::TearDown();
}

std::unique_ptr<RateBoxPrompt> PromptFixture::NewPrompt() {
    auto prompt = std::make_unique<RateBoxPrompt>();
    prompt->SetClock([this]() { return now; });
    return prompt;
}

RateBoxSettings PromptFixture::OpenSettings() {
    RateBoxSettings settings;
    settings.texts = {"Title", "Message", "Rate", "Later", "Never"};
    settings.storeLink = "https://play.google.com/store/apps/details?id=org.example.app";
    return settings;
}

RateDialog* PromptFixture::MakeDialog() {
    engine::SceneObject* canvas = engine::SceneObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* root = engine::SceneObject::Create("Dialog", canvas, true);
    root->SetActive(false);
    auto* dialog = root->AddComponent<RateDialog>();
    float x = -300.0f;
    const auto button = [root, &x](const std::string& name) {
        engine::SceneObject* object = engine::SceneObject::Create(name, root, true);
        object->GetRectTransform()->Place({0.5f, 0.5f}, {x, 0.0f}, {200.0f, 100.0f});
        x += 300.0f;
        object->AddComponent<engine::Image>();
        return object->AddComponent<engine::Button>();
    };
    dialog->rateButton = button("Rate");
    dialog->postponeButton = button("Postpone");
    dialog->rejectButton = button("Reject");
    dialog->title = engine::SceneObject::Create("Title", root, true)->AddComponent<engine::Text>();
    return dialog;
}

void PromptFixture::Tap(engine::SceneObject& object) {
    const glm::vec4 rect = object.GetRectTransform()->ScreenRect();
    engine::Input::BeginFrame();
    engine::Input::SetMousePosition({rect.x + rect.z / 2.0f, rect.y + rect.w / 2.0f});
    engine::Input::SetMouseButton(0, true);
    engine::EventSystem::Step();
    engine::Input::BeginFrame();
    engine::Input::SetMouseButton(0, false);
    engine::EventSystem::Step();
}

void PromptFixture::WriteStats(const std::string& text) const {
    std::ofstream(statsFile, std::ios::binary) << text;
}

std::string PromptFixture::ReadStats() const {
    std::ifstream stream(statsFile, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

}  // namespace rateprompt::test
