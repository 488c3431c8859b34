// libFuzzer target: arbitrary bytes as an automation script, played against a small screen for
// a bounded number of frames the way the main loop plays it. Nothing may crash or hang, and no
// command fails more than once. Scripts that would write files (dump,
// screenshot) are left out: the fuzzer would scatter them over the file system.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/fuzz/Promise.h"

using fuzz::Require;

namespace {

// Enough for taps, holds and short waits; a longer wait simply has not ended yet.
constexpr int MAX_FRAMES = 90;

std::unique_ptr<engine::ScriptRunner> runner;

void BuildScreen() {
    engine::SceneObject* canvas = engine::SceneObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* button = engine::SceneObject::Create("BtnUp", canvas, true);
    button->GetRectTransform()->Place({0.5f, 0.5f}, {100.0f, 200.0f}, {200.0f, 100.0f});
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>();
    engine::SceneObject* label = engine::SceneObject::Create("Label", canvas, true);
    label->GetRectTransform()->Place({0.0f, 1.0f}, {100.0f, -100.0f}, {100.0f, 100.0f});
    label->AddComponent<engine::Text>()->text = "Play";
    engine::SceneObject::Create("NotUi");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    BuildScreen();
    engine::Engine::AddFrameHook([] { runner->Step(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (text.find("dump") != std::string_view::npos ||
        text.find("screenshot") != std::string_view::npos) {
        return -1;
    }
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Application::Reset();
    engine::EventSystem::Reset();
    runner = std::make_unique<engine::ScriptRunner>();
    runner->LoadText(std::string(text));
    for (int frame = 0; frame < MAX_FRAMES && !engine::Application::QuitRequested(); ++frame) {
        engine::Input::BeginFrame();
        engine::Time::Advance(1.0 / 60.0);
        engine::Engine::Step();
    }
    // Each command fails at most once.
    const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
    Require(runner->Failures() >= 0 && runner->Failures() <= lines);
    return 0;
}
