#include "engine/render/MeshPass.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/UiRenderer.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/TestShapes.h"

namespace engine::test {
namespace {

/// A 200 x 200 window whose canvas holds a 3D viewport (left half) and a badge drawn over its
/// lower part; a camera looks at a capsule standing in front of it.
class MeshPassTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        BackendSettings settings;
        settings.width = settings.height = 200;
        std::string error;
        ASSERT_TRUE(backend.Open(settings, error)) << error;
        Application::SetBackend(&backend);
        SceneObject* canvas = SceneObject::Create("Canvas", nullptr, true);
        canvas->AddComponent<Canvas>()->referenceResolution = {200.0f, 200.0f};
        viewport = SceneObject::Create("View3D", canvas, true);
        viewport->GetRectTransform()->Place({0.5f, 0.5f}, {-50.0f, 0.0f}, {100.0f, 200.0f});
        SceneObject* badge = SceneObject::Create("Badge", canvas, true);
        badge->GetRectTransform()->Place({0.5f, 0.5f}, {-50.0f, -80.0f}, {100.0f, 40.0f});
        badge->AddComponent<Image>()->color = {0.0f, 1.0f, 0.0f, 1.0f};

        SceneObject* cameraObject = SceneObject::Create("Camera3D");
        cameraObject->GetTransform().localPosition = {0.0f, 0.0f, 4.0f};
        camera = cameraObject->AddComponent<Camera>();
        camera->orthographic = false;
        camera->fieldOfView = 50.0f;
        camera->viewport = viewport->GetRectTransform();
        camera->backgroundColor = {0.0f, 0.0f, 0.5f, 1.0f};
        SceneObject* solid = SceneObject::Create("Capsule");
        mesh = solid->AddComponent<MeshRenderer>();
        mesh->mesh = TestShapes::Capsule(0.5f, 1.5f, 24, {1.0f, 0.0f, 0.0f, 1.0f});
        renderer = std::make_unique<UiRenderer>(backend.Renderer());
        Frame();
    }
    void TearDown() override {
        renderer.reset();
        Application::SetBackend(nullptr);
        EngineFixture::TearDown();
    }
    void DrawFrame() {
        renderer->Draw({0.0f, 0.0f, 0.0f, 1.0f}, [this] { pass.Draw(backend.Meshes()); });
    }
    glm::u8vec4 PixelAt(int x, int y) {
        glm::u8vec4 pixel;
        const SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(backend.Renderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        return pixel;
    }

    HeadlessBackend backend;
    std::unique_ptr<UiRenderer> renderer;
    MeshPass pass;
    SceneObject* viewport = nullptr;
    Camera* camera = nullptr;
    MeshRenderer* mesh = nullptr;
};

TEST_F(MeshPassTest, MeshesDrawLitIntoTheirViewportUnderTheCanvas) {
    ASSERT_TRUE(pass.Gather());
    ASSERT_EQ(pass.Views().size(), 1u);
    EXPECT_EQ(pass.Views()[0].rect, glm::ivec4(0, 0, 100, 200));
    DrawFrame();
    const glm::u8vec4 lit = PixelAt(50, 100);
    EXPECT_GT(lit.r, 100) << "the capsule, lit";
    EXPECT_EQ(lit.g, lit.b) << "a red surface under white light";
    EXPECT_EQ(PixelAt(50, 15), glm::u8vec4(0, 0, 128, 255)) << "the camera's background";
    EXPECT_EQ(PixelAt(150, 100), glm::u8vec4(0, 0, 0, 255)) << "outside the viewport";
    EXPECT_EQ(PixelAt(50, 175), glm::u8vec4(0, 255, 0, 255)) << "the canvas draws over 3D";

    // A light of the scene replaces the default one: shining at the camera from behind the
    // capsule, it leaves the side in view only its ambient share.
    SceneObject* sun = SceneObject::Create("Sun");
    sun->GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    sun->AddComponent<Light>()->ambient = glm::vec3(0.5f);
    ASSERT_TRUE(pass.Gather());
    DrawFrame();
    EXPECT_EQ(PixelAt(50, 100), glm::u8vec4(128, 0, 0, 255));
}

TEST_F(MeshPassTest, NoticesWhatMovedAndWhatNoLongerDraws) {
    ASSERT_TRUE(pass.Gather());
    DrawFrame();
    EXPECT_FALSE(pass.Gather()) << "nothing changed since the draw";
    mesh->GetTransform().localPosition.x = 0.2f;
    EXPECT_TRUE(pass.Gather());
    DrawFrame();
    camera->GetTransform().localRotation = glm::angleAxis(0.1f, glm::vec3(0, 1, 0));
    EXPECT_TRUE(pass.Gather());
    DrawFrame();
    mesh->SetEnabled(false);
    ASSERT_TRUE(pass.Gather());
    EXPECT_TRUE(pass.Views()[0].items.empty());
    DrawFrame();
    viewport->SetActive(false);
    EXPECT_TRUE(pass.Gather());
    EXPECT_TRUE(pass.Views().empty()) << "a hidden viewport draws nothing";
    DrawFrame();
    EXPECT_FALSE(pass.Gather());

    Animator* animator = SceneObject::Create("HandsRig")->AddComponent<Animator>();
    animator->AddState(animator->AddLayer("Base"),
                       {"Down", {{&mesh->GetTransform(), {0, -1, 0}}}, 0.1f});
    animator->Play("Down");
    pass.Gather();
    EXPECT_TRUE(pass.IsAnimating()) << "frames must keep coming while a pose eases in";
    Frames(8);
    pass.Gather();
    EXPECT_FALSE(pass.IsAnimating());
}

TEST_F(MeshPassTest, ASoftwareWindowDrawsOnItsOwnSurface) {
    // The offscreen video driver gives SDL's software renderer on the window's surface.
    SdlBackend window;
    BackendSettings settings;
    settings.width = settings.height = 200;
    std::string error;
    ASSERT_TRUE(window.Open(settings, error)) << error;
    ASSERT_STREQ(window.Meshes().Name(), "cpu");
    Application::SetBackend(&window);
    UiRenderer onWindow(window.Renderer());
    ASSERT_TRUE(pass.Gather());
    onWindow.Draw({0.0f, 0.0f, 0.0f, 1.0f}, [&] { pass.Draw(window.Meshes()); });
    glm::u8vec4 lit, badge;
    const SDL_Rect centre{50, 100, 1, 1}, below{50, 175, 1, 1};
    SDL_RenderReadPixels(window.Renderer(), &centre, SDL_PIXELFORMAT_RGBA32, &lit, 4);
    SDL_RenderReadPixels(window.Renderer(), &below, SDL_PIXELFORMAT_RGBA32, &badge, 4);
    Application::SetBackend(&backend);
    EXPECT_GT(lit.r, 100);
    EXPECT_EQ(lit.g, lit.b);
    EXPECT_EQ(badge, glm::u8vec4(0, 255, 0, 255));
}

}  // namespace
}  // namespace engine::test
