#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

class CameraTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        BackendSettings settings;
        settings.width = 200;
        settings.height = 400;
        std::string error;
        ASSERT_TRUE(backend.Open(settings, error)) << error;
        Application::SetBackend(&backend);
        camera = SceneObject::Create("Camera3D")->AddComponent<Camera>();
    }
    void TearDown() override {
        Application::SetBackend(nullptr);
        EngineFixture::TearDown();
    }
    /// Where a world point lands, in normalised device coordinates.
    glm::vec3 Projected(glm::vec3 world) const {
        const glm::vec4 clip =
            camera->ProjectionMatrix() * camera->ViewMatrix() * glm::vec4(world, 1.0f);
        return glm::vec3(clip) / clip.w;
    }
    HeadlessBackend backend;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, LooksAlongItsLocalMinusZWithoutItsScale) {
    camera->orthographic = false;
    camera->fieldOfView = 90.0f;
    Transform& placement = camera->GetTransform();
    placement.localPosition = {0.0f, 0.0f, 5.0f};
    placement.localScale = glm::vec3(3.0f);
    EXPECT_NEAR(glm::length(glm::vec2(Projected({0, 0, 0}))), 0.0f, 1e-5f);
    // 90 degrees: a point as far up as it is ahead is on the top edge; the window is half as
    // wide as high.
    EXPECT_NEAR(Projected({0, 2, 3}).y, 1.0f, 1e-5f);
    EXPECT_NEAR(Projected({1, 0, 4}).x, 2.0f, 1e-5f);
    placement.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});  // now looking along -x
    EXPECT_NEAR(Projected({-3, 0, 5}).x, 0.0f, 1e-5f);
    EXPECT_LT(Projected({-3, 0, 5}).z, 1.0f);
    EXPECT_GT(Projected({3, 0, 5}).z, 1.0f) << "behind the camera";
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheHeightOfItsViewport) {
    SceneObject* canvas = SceneObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<Canvas>()->referenceResolution = {200.0f, 400.0f};
    SceneObject* inset = SceneObject::Create("Inset", canvas, true);
    inset->GetRectTransform()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 50.0f});
    camera->viewport = inset->GetRectTransform();
    camera->orthographic = true;
    camera->orthographicSize = 2.0f;
    EXPECT_EQ(camera->PixelRect(), glm::vec4(50.0f, 175.0f, 100.0f, 50.0f));
    EXPECT_NEAR(Projected({0, 2, -1}).y, 1.0f, 1e-5f);
    EXPECT_NEAR(Projected({4, 0, -1}).x, 1.0f, 1e-5f) << "twice as wide as high";
    EXPECT_TRUE(camera->HasViewport());
    inset->SetActive(false);
    EXPECT_FALSE(camera->HasViewport()) << "nothing to draw into while the element is hidden";
}

}  // namespace
}  // namespace engine::test
