// Time to rebuild the piano keyboard for the instrument with the most notes, inside the real
// main scene, as an instrument switch does. Called between frames, the old keys are destroyed
// inside the call, so the figure covers tearing down the previous keyboard as well; the frame
// that lays the new keys out is not timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "mainscene/KeyboardController.h"
#include "mainscene/MainSceneController.h"
#include "scenes/MainScene.h"

namespace {

void RunFrame() {
    engine::Time::Advance(1.0 / 60.0);
    engine::SceneManager::RunFrame();
}

const std::vector<Note>& LongestNotes(const MainSceneController& scene) {
    const auto& flutes = scene.Flutes();
    return std::max_element(
               flutes.begin(), flutes.end(),
               [](const Flute& a, const Flute& b) { return a.notes.size() < b.notes.size(); })
        ->notes;
}

/// Loads the main scene once for the whole run; the log is silenced.
bool LoadMainScene() {
    static const bool loaded = [] {
        engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
        engine::Resources::SetRoot(FINGERHOLE_RESOURCES_DIR);
        engine::PlayerPrefs::SetFile("");
        scenes::MainScene::Register();
        engine::SceneManager::LoadScene("MainScene");
        RunFrame();
        RunFrame();
        return MainSceneController::Instance() && KeyboardController::Instance() &&
               !MainSceneController::Instance()->Flutes().empty();
    }();
    return loaded;
}

void BM_GenerateKeyboard(benchmark::State& state) {
    if (!LoadMainScene()) {
        state.SkipWithError("the main scene did not load");
        return;
    }
    KeyboardController& keyboard = *KeyboardController::Instance();
    const std::vector<Note>& notes = LongestNotes(*MainSceneController::Instance());
    for (auto _ : state) {
        keyboard.GenerateKeyboard(notes);
        state.PauseTiming();
        RunFrame();
        state.ResumeTiming();
    }
    state.counters["keys"] =
        static_cast<double>(keyboard.WhiteKeysList().size() + keyboard.BlackKeysList().size());
}
BENCHMARK(BM_GenerateKeyboard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
