// The app's 3D main screen in a real window on SDL's GL renderer, drawn from every viewpoint by
// the GL pass and by the CPU rasteriser: both must give the same picture. Needs a display with
// GL (the test suite runs it under Xvfb); without one it is skipped.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshPass.h"
#include "engine/render/Rasterizer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "packages/localization/Localization.h"
#include "scenes/AppContent.h"
#include "tests/engine/GlDriverPin.h"
#include "version3d/ControlCamera.h"

namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
constexpr int MAX_START_FRAMES = 600;
// A viewpoint applies at once; the hands' pose may ease in over a few frames.
constexpr int SETTLE_FRAMES = 12;
constexpr std::uint8_t CLEAR[4] = {10, 20, 30, 255};

class MainScene3dGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) {
            GTEST_SKIP() << "no display";
        }
        engine::Resources::SetRoot(FINGERHOLE_RESOURCES);
        engine::PlayerPrefs::SetFile("");
        localization::Localization::Initialize(
            std::string(localization::Localization::FALLBACK_LANGUAGE));
        engine::Engine::Settings settings;
        settings.backend.width = WIDTH;
        settings.backend.height = HEIGHT;
        std::string error;
        ASSERT_TRUE(engine::Engine::Start(settings, error)) << error;
        started = true;
        engine::test::KeepGlDriverLoaded();
        ASSERT_STREQ(engine::Engine::GetBackend()->Meshes().Name(), "gl");
        scenes::AppContent::Register(false, true);
        engine::SceneManager::LoadScene("InitScene");
        for (int frame = 0; frame < MAX_START_FRAMES && !Control(); ++frame) {
            engine::Engine::Frame();
        }
        ASSERT_NE(Control(), nullptr) << "the 3D main screen did not come up";
    }
    void TearDown() override {
        if (started) {
            engine::Engine::Shutdown();
        }
    }
    static Version3D::ControlCamera* Control() {
        const engine::Scene* active = engine::SceneManager::ActiveScene();
        if (!active || active->Name() != "MainScene") {
            return nullptr;
        }
        return engine::SceneManager::FindObjectOfType<Version3D::ControlCamera>();
    }

    /// The views drawn on GL into a frame cleared to CLEAR, read back.
    std::vector<std::uint8_t> DrawnOnGl(const std::vector<engine::RenderView>& views) {
        auto& backend = static_cast<engine::SdlBackend&>(*engine::Engine::GetBackend());
        SDL_SetRenderDrawColor(backend.Renderer(), CLEAR[0], CLEAR[1], CLEAR[2], CLEAR[3]);
        SDL_RenderClear(backend.Renderer());
        backend.Meshes().Draw(views);
        std::vector<std::uint8_t> pixels(WIDTH * HEIGHT * 4);
        SDL_RenderReadPixels(backend.Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             WIDTH * 4);
        return pixels;
    }
    std::vector<std::uint8_t> DrawnOnCpu(const std::vector<engine::RenderView>& views) {
        std::vector<std::uint8_t> pixels(WIDTH * HEIGHT * 4);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = CLEAR[i % 4];
        }
        engine::PixelTarget target;
        target.pixels = pixels.data();
        target.pitch = WIDTH * 4;
        target.width = WIDTH;
        target.height = HEIGHT;
        rasterizer.Draw(views, target);
        return pixels;
    }

    engine::Rasterizer rasterizer;
    bool started = false;
};

TEST_F(MainScene3dGlTest, GlAndCpuDrawTheSameInstrumentFromEveryViewpoint) {
    Version3D::ControlCamera* control = Control();
    for (int viewpoint = 0; viewpoint < 8; ++viewpoint) {
        if (viewpoint > 0) {
            control->ClickOnPannelPanorama();
        }
        // Frames without the windowed loop's wait for input, which an unchanged screen gets.
        for (int frame = 0; frame < SETTLE_FRAMES; ++frame) {
            engine::Time::Advance(1.0 / 60.0);
            engine::Engine::Step();
        }
        engine::MeshPass pass;
        pass.Gather();
        ASSERT_FALSE(pass.Views().empty());
        const std::vector<std::uint8_t> gl = DrawnOnGl(pass.Views());
        const std::vector<std::uint8_t> cpu = DrawnOnCpu(pass.Views());
        int covered = 0, differ = 0;
        for (std::size_t at = 0; at < gl.size(); at += 4) {
            const bool cleared =
                cpu[at] == CLEAR[0] && cpu[at + 1] == CLEAR[1] && cpu[at + 2] == CLEAR[2];
            int largest = 0;
            for (int c = 0; c < 3; ++c) {
                largest = std::max(largest, std::abs(gl[at + c] - cpu[at + c]));
            }
            covered += cleared ? 0 : 1;
            differ += largest > 8 ? 1 : 0;
        }
        ASSERT_GT(covered, WIDTH * HEIGHT / 50) << "viewpoint " << viewpoint;
        EXPECT_LE(differ, covered / 100)
            << "viewpoint " << viewpoint << ": " << differ << " of " << covered << " pixels";
    }
}

}  // namespace
