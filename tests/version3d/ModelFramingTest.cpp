// The 3D main screen on every screen shape: the panorama camera draws into the model's own
// column, which keeps clear of the arrows, the note name, the variant panel, the inset, the
// panorama button and its label, and every authored viewpoint frames the instrument and the
// hands inside that column in the widest poses.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "listen/ListenPanelController.h"
#include "tests/mainscene/KeyboardFixture.h"
#include "tests/mainscene/ScreenRects.h"
#include "version3d/ControlCamera.h"
#include "version3d/Manager3dMode.h"
#include "version3d/VersionSwitch.h"

namespace keyboard::test {
namespace {

using engine::SceneObject;
using screen::test::Describe;
using screen::test::Overlap;

struct Shape {
    const char* name;
    int width;
    int height;
    bool notched;
};

void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.name;
}

/// The poses that reach furthest: every finger lifted, every hole closed, and the half holes.
const char* const POSES[] = {"", "0 1 2 3 4 5 6 7", "0h 1 2 3 4 5 7", "0 1 2 3 4 5 6 7h"};

/// The close views show one hand whole (its joints, from knuckles to fingertips) and may cut
/// the rest off.
const char* CloseViewHand(int viewpoint) {
    return viewpoint == 2 ? "LeftHand" : viewpoint == 3 ? "RightHand" : nullptr;
}

void Widen(glm::vec4& bounds, const glm::mat4& toClip, glm::vec3 position) {
    const glm::vec4 clip = toClip * glm::vec4(position, 1.0f);
    const glm::vec2 device = glm::vec2(clip) / clip.w;
    bounds = {std::min(bounds.x, device.x), std::min(bounds.y, device.y),
              std::max(bounds.z, device.x), std::max(bounds.w, device.y)};
}

/// Widens `bounds` (smallest and largest normalised device x, y) by every mesh drawn at or
/// under `object`.
void AddProjectedBounds(const glm::mat4& viewProjection, const SceneObject& object,
                        glm::vec4& bounds) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    const auto* renderer = object.GetComponent<engine::MeshRenderer>();
    if (renderer && renderer->Enabled() && renderer->mesh) {
        const glm::mat4 toClip = viewProjection * object.GetTransform().WorldMatrix();
        for (const glm::vec3& position : renderer->mesh->positions) {
            Widen(bounds, toClip, position);
        }
    }
    for (const auto& child : object.Children()) {
        AddProjectedBounds(viewProjection, *child, bounds);
    }
}

/// The same for the places of `object` and every object under it.
void AddProjectedPlaces(const glm::mat4& viewProjection, const SceneObject& object,
                        glm::vec4& bounds) {
    Widen(bounds, viewProjection, object.GetTransform().Position());
    for (const auto& child : object.Children()) {
        AddProjectedPlaces(viewProjection, *child, bounds);
    }
}

/// What the viewpoint must show whole, in normalised device coordinates.
glm::vec4 ShownBounds(const engine::Camera& camera, int viewpoint) {
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    glm::vec4 bounds(1e9f, 1e9f, -1e9f, -1e9f);
    if (const char* hand = CloseViewHand(viewpoint)) {
        AddProjectedPlaces(viewProjection, *SceneObject::Find(hand), bounds);
    } else {
        AddProjectedBounds(viewProjection, *SceneObject::Find("3DInstrument"), bounds);
    }
    return bounds;
}

class ModelFramingTest : public KeyboardFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        const Shape shape = GetParam();
        scenes::MainScene::notchedScreen = shape.notched;
        Version3D::VersionSwitch::ForceVersion(true);
        engine::BackendSettings settings;
        settings.width = shape.width;
        settings.height = shape.height;
        std::string error;
        ASSERT_TRUE(backend.Open(settings, error)) << error;
        engine::Application::SetBackend(&backend);
        KeyboardFixture::SetUp();
        Frames(2);
    }
    void TearDown() override {
        KeyboardFixture::TearDown();
        engine::Application::SetBackend(nullptr);
        Version3D::VersionSwitch::ForceVersion(std::nullopt);
        scenes::MainScene::notchedScreen = false;
    }
    static glm::vec4 ScreenRect(const std::string& name) {
        SceneObject* object = SceneObject::Find(name);
        EXPECT_TRUE(object) << name;
        return object ? object->GetRectTransform()->ScreenRect() : glm::vec4(0.0f);
    }

    /// The listening strip's place, shown or not.
    static glm::vec4 StripRect() {
        const auto* strip = engine::SceneManager::FindObjectOfType<listen::ListenPanelController>();
        EXPECT_TRUE(strip && strip->listenPanel);
        return strip && strip->listenPanel ? strip->listenPanel->GetRectTransform()->ScreenRect()
                                           : glm::vec4(0.0f);
    }

    engine::HeadlessBackend backend;
};

TEST_P(ModelFramingTest, TheColumnKeepsClearOfTheControlsAndInsideTheWindow) {
    const glm::vec4 column = ScreenRect("ModelColumn");
    const glm::vec4 area = ScreenRect("ChartArea");
    EXPECT_TRUE(column.x >= area.x - 0.5f && column.x + column.z <= area.x + area.z + 0.5f &&
                column.y >= area.y - 0.5f && column.y + column.w <= area.y + area.w + 0.5f)
        << Describe(column) << " in " << Describe(area);
    for (const char* name : {"BtnDown", "BtnCurrentNote", "BtnUp", "VariantsPanel", "InsetView",
                             "BtnPlay", "ButtonPanorama", "TextPositionCamera3D"}) {
        EXPECT_FALSE(Overlap(column, ScreenRect(name))) << name << Describe(ScreenRect(name));
    }
    // The panorama button and its label stay whole inside the chart area and apart, clear of the
    // listening strip (shown over the chart area's lower right) and the variant panel.
    for (const char* name : {"ButtonPanorama", "TextPositionCamera3D"}) {
        const glm::vec4 rect = ScreenRect(name);
        EXPECT_TRUE(rect.x >= area.x - 0.5f && rect.x + rect.z <= area.x + area.z + 0.5f &&
                    rect.y >= area.y - 0.5f && rect.y + rect.w <= area.y + area.w + 0.5f)
            << name << Describe(rect) << " in " << Describe(area);
        for (const char* other : {"InsetView", "VariantsPanel"}) {
            EXPECT_FALSE(Overlap(rect, ScreenRect(other))) << name << " over " << other;
        }
        EXPECT_FALSE(Overlap(rect, StripRect())) << name << " under the listening strip";
    }
    EXPECT_FALSE(Overlap(ScreenRect("ButtonPanorama"), ScreenRect("TextPositionCamera3D")));
    const auto* camera = SceneObject::Find("Camera3D")->GetComponent<engine::Camera>();
    EXPECT_EQ(camera->PixelRect(), column);
}

TEST_P(ModelFramingTest, EveryViewpointFramesTheInstrumentAndHandsInsideTheColumn) {
    SceneObject* camera = SceneObject::Find("Camera3D");
    ASSERT_NE(camera, nullptr);
    auto* control = camera->GetComponent<Version3D::ControlCamera>();
    for (int viewpoint = 0; viewpoint <= Version3D::ControlCamera::FREE_VIEWPOINT; ++viewpoint) {
        for (const char* pose : POSES) {
            Version3D::Manager3dMode::Instance->PlayNote(pose);
            Frames(2, 0.2);
            const glm::vec4 bounds =
                ShownBounds(*camera->GetComponent<engine::Camera>(), viewpoint);
            EXPECT_TRUE(bounds.x >= -1.0f && bounds.y >= -1.0f && bounds.z <= 1.0f &&
                        bounds.w <= 1.0f)
                << "viewpoint " << viewpoint + 1 << ", pose \"" << pose
                << "\": " << Describe(bounds);
        }
        control->ClickOnPannelPanorama();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ModelFramingTest,
    ::testing::Values(Shape{"Phone", 540, 960, false}, Shape{"Tall", 540, 1080, false},
                      Shape{"Tablet", 720, 960, false}, Shape{"Wide", 1280, 720, false},
                      Shape{"FullHd", 1920, 1080, false}, Shape{"Short", 1260, 540, false},
                      Shape{"ShortNotched", 1260, 540, true}),
    [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace keyboard::test
