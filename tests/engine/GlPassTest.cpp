// The GL pass against the CPU rasteriser in a real window. Needs a display with GL (the test
// suite runs it under Xvfb); without one it is skipped.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/render/MeshPass.h"
#include "engine/render/Rasterizer.h"
#include "tests/engine/GlDriverPin.h"
#include "tests/engine/TestShapes.h"

namespace engine::test {
namespace {

constexpr int WIDTH = 240;
constexpr int HEIGHT = 320;

class GlPassTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
            GTEST_SKIP() << "no display";
        }
        BackendSettings settings;
        settings.width = WIDTH;
        settings.height = HEIGHT;
        std::string error;
        backend = std::make_unique<SdlBackend>();
        ASSERT_TRUE(backend->Open(settings, error)) << error;
        KeepGlDriverLoaded();
        ASSERT_STREQ(backend->Meshes().Name(), "gl") << "a GL renderer with depth was expected";
    }
    void TearDown() override { backend.reset(); }

    std::vector<std::uint8_t> ReadBack() {
        std::vector<std::uint8_t> pixels(WIDTH * HEIGHT * 4);
        SDL_RenderReadPixels(backend->Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             WIDTH * 4);
        return pixels;
    }
    void ClearFrame() {
        SDL_SetRenderDrawColor(backend->Renderer(), 10, 20, 30, 255);
        SDL_RenderClear(backend->Renderer());
    }

    std::unique_ptr<SdlBackend> backend;
};

std::vector<RenderView> LitViews() {
    const std::vector<RenderItem> scene = TestShapes::CrossingScene();
    std::vector<RenderView> views;
    const glm::vec3 eyes[] = {{0.0f, 0.3f, 4.0f},  {3.0f, 1.5f, 2.0f},  {-2.5f, -1.0f, -3.0f},
                              {0.2f, 4.0f, 0.5f},  {-3.5f, 0.5f, 0.5f}, {1.0f, -3.0f, 2.0f},
                              {0.5f, 0.2f, -4.0f}, {2.0f, 2.0f, 2.5f}};
    for (const glm::vec3& eye : eyes) {
        RenderView view = TestShapes::FlatView(scene, eye, WIDTH - 40, HEIGHT - 60);
        view.rect = {30, 20, WIDTH - 40, HEIGHT - 60};  // not the whole window
        view.light = MeshPass::DefaultLight();
        view.background = {0.9f, 0.9f, 0.85f, 1.0f};
        views.push_back(view);
    }
    return views;
}

TEST_F(GlPassTest, GlAndCpuDrawTheSamePixelsFromEveryViewpoint) {
    Rasterizer rasterizer;
    for (const RenderView& view : LitViews()) {
        ClearFrame();
        backend->Meshes().Draw({view});
        const std::vector<std::uint8_t> gl = ReadBack();
        std::vector<std::uint8_t> cpu(WIDTH * HEIGHT * 4);
        for (std::size_t i = 0; i < cpu.size(); i += 4) {
            cpu[i] = 10, cpu[i + 1] = 20, cpu[i + 2] = 30, cpu[i + 3] = 255;
        }
        PixelTarget target;
        target.pixels = cpu.data();
        target.pitch = WIDTH * 4;
        target.width = WIDTH;
        target.height = HEIGHT;
        rasterizer.Draw(view, target);
        int covered = 0, differ = 0, outside = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                const std::size_t at = (static_cast<std::size_t>(y) * WIDTH + x) * 4;
                int largest = 0;
                for (int c = 0; c < 4; ++c) {
                    largest = std::max(largest, std::abs(gl[at + c] - cpu[at + c]));
                }
                const bool inView = x >= 30 && x < WIDTH - 10 && y >= 20 && y < HEIGHT - 40;
                const bool background = cpu[at] == 230 && cpu[at + 1] == 230;
                if (!inView) {
                    outside += largest > 0 ? 1 : 0;
                } else if (!background) {
                    ++covered;
                    differ += largest > 8 ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(outside, 0) << "nothing is drawn outside the viewport";
        ASSERT_GT(covered, 2000);
        EXPECT_LE(differ, covered / 100) << differ << " of " << covered << " pixels from "
                                         << view.eye.x << " " << view.eye.y << " " << view.eye.z;
    }
}

TEST_F(GlPassTest, TheCpuPathOnAGlRendererLaysTheSamePictureOver) {
    // Where GL is too old for the pass, the CPU draws and SDL lays its picture over the frame.
    const RenderView view = LitViews()[1];
    ClearFrame();
    backend->Meshes().Draw({view});
    const std::vector<std::uint8_t> gl = ReadBack();
    backend.reset();
    SDL_SetHint("FINGERHOLE_NO_GL_3D", "1");
    BackendSettings settings;
    settings.width = WIDTH;
    settings.height = HEIGHT;
    std::string error;
    backend = std::make_unique<SdlBackend>();
    const bool opened = backend->Open(settings, error);
    SDL_SetHint("FINGERHOLE_NO_GL_3D", nullptr);
    ASSERT_TRUE(opened) << error;
    ASSERT_STREQ(backend->Meshes().Name(), "cpu");
    ClearFrame();
    backend->Meshes().Draw({view});
    const std::vector<std::uint8_t> cpu = ReadBack();
    int differ = 0;
    for (std::size_t i = 0; i < gl.size(); ++i) {
        differ += std::abs(gl[i] - cpu[i]) > 8 ? 1 : 0;
    }
    EXPECT_LE(differ, WIDTH * HEIGHT / 100);
}

TEST_F(GlPassTest, SdlDrawsAsBeforeAfterThePass) {
    // A translucent fill over the 3D view must blend, and a frame drawn twice must come out
    // the same: the pass leaves no GL state behind that SDL does not expect.
    std::vector<std::uint8_t> frames[2];
    for (auto& frame : frames) {
        ClearFrame();
        backend->Meshes().Draw({LitViews()[0]});
        SDL_SetRenderDrawColor(backend->Renderer(), 255, 0, 0, 128);
        const SDL_Rect band{0, 0, WIDTH, 40};
        SDL_RenderFillRect(backend->Renderer(), &band);
        frame = ReadBack();
        SDL_RenderPresent(backend->Renderer());
    }
    EXPECT_EQ(frames[0], frames[1]);
    const std::uint8_t* top = &frames[1][(5 * WIDTH + 5) * 4];
    EXPECT_NEAR(top[0], (255 + 10) / 2, 2) << "the fill blends over the cleared frame";
    EXPECT_NEAR(top[2], 30 / 2, 2);
    const std::uint8_t* view = &frames[1][(30 * WIDTH + 40) * 4];
    EXPECT_NEAR(view[0], (255 + 230) / 2, 2) << "and over the 3D view's background";
}

}  // namespace
}  // namespace engine::test
