#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "tests/engine/EngineFixture.h"
#include "tests/utility/TempFolder.h"

namespace app::test {

/// An empty engine with a resource root of its own (removed afterwards) and the application's
/// two scene names registered as small test scenes: "InitScene" and "MainScene" (whose
/// background preparation can be watched).
class AppFixture : public engine::test::EngineFixture {
protected:
    void SetUp() override;

    /// Writes a silent mono 16-bit WAV of `seconds` to <root>/<folder>/<name>.wav.
    void WriteClip(const std::string& name, double seconds, const std::string& folder = "Sounds");
    /// Registers both scenes, with `initBuilder` building the first one's objects.
    void RegisterScenes(std::function<void()> initBuilder = {});
    static std::string ActiveSceneName();
    /// Runs frames of `step` until MainScene is active: how many it took, or -1 after 30. After
    /// each frame a background preparation that may have begun is given time to finish on its
    /// thread, so the count does not depend on how fast that thread is.
    int FramesUntilMainScene(double step = STEP);

    TempFolder rootFolder;
    std::filesystem::path root = rootFolder.Path();
    /// How many background preparations of MainScene have begun (counted off the main thread).
    std::shared_ptr<std::atomic<int>> mainScenePrepared;
};

}  // namespace app::test
