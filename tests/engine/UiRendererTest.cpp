#include "engine/backend/sdl/UiRenderer.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Pixels.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/EngineFixture.h"
#include "tests/utility/TempFolder.h"

namespace engine::test {
namespace {

constexpr Uint32 RED = 0xFF0000FF;
constexpr Uint32 BLUE = 0x0000FFFF;
constexpr Uint32 GREEN = 0x00FF00FF;
constexpr Uint32 WHITE = 0xFFFFFFFF;

/// A window of the canvas' reference size turned to 200 x 200 pixels (one unit a pixel),
/// drawn by the real renderer into memory.
class UiRendererTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        BackendSettings settings;
        settings.width = settings.height = 200;
        std::string error;
        ASSERT_TRUE(backend.Open(settings, error)) << error;
        Application::SetBackend(&backend);
        canvas = SceneObject::Create("Canvas", nullptr, true);
        canvas->AddComponent<Canvas>()->referenceResolution = {200.0f, 200.0f};
        renderer = std::make_unique<UiRenderer>(backend.Renderer());
    }
    void TearDown() override {
        renderer.reset();
        Application::SetBackend(nullptr);
        EngineFixture::TearDown();
    }

    /// A picture whose left half is red and right half blue, so a turn shows where it went.
    static std::shared_ptr<Sprite> HalvesPicture() {
        auto pixels = std::make_shared<Pixels>();
        pixels->width = 2;
        pixels->height = 1;
        pixels->argb = {0xFFFF0000, 0xFF0000FF};  // RED, BLUE as ARGB
        pixels->opaque = true;
        return std::make_shared<Sprite>("halves", pixels);
    }
    /// A translucent 40 x 20 picture whose red grows across it, so a scaled copy shows how
    /// it was sampled.
    static std::shared_ptr<Sprite> GradientPicture() {
        auto gradient = std::make_shared<Pixels>();
        gradient->width = 40;
        gradient->height = 20;
        for (int i = 0; i < 40 * 20; ++i) {
            gradient->argb.push_back(0x80000000u | static_cast<Uint32>(i % 40 * 6) << 16 | 0xFF);
        }
        return std::make_shared<Sprite>("gradient", gradient);
    }
    SceneObject* Element(const std::string& name, SceneObject* parent, glm::vec2 position,
                         glm::vec2 size) {
        SceneObject* object = SceneObject::Create(name, parent, true);
        object->GetRectTransform()->Place({0.5f, 0.5f}, position, size);
        return object;
    }
    static std::vector<Uint32> Frame(SDL_Renderer* from) {
        std::vector<Uint32> pixels(200 * 200);
        SDL_RenderReadPixels(from, nullptr, SDL_PIXELFORMAT_RGBA8888, pixels.data(), 200 * 4);
        return pixels;
    }
    Uint32 PixelAt(int x, int y) {
        Uint32 pixel = 0;
        const SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(backend.Renderer(), &one, SDL_PIXELFORMAT_RGBA8888, &pixel, 4);
        return pixel;
    }

    HeadlessBackend backend;
    SceneObject* canvas = nullptr;
    std::unique_ptr<UiRenderer> renderer;
};

TEST_F(UiRendererTest, TurnedPicturesKeepTheirOrientationAndProportions) {
    struct Case {
        float degrees;
        // Window pixels (y down) where the red and the blue half land for a 160 x 40 picture.
        glm::ivec2 red, blue;
    };
    // At rest red is on the left. A quarter turn to the left puts it at the bottom, a quarter
    // to the right at the top, a half turn on the right.
    for (const Case& c :
         {Case{0.0f, {40, 100}, {160, 100}}, Case{90.0f, {100, 160}, {100, 40}},
          Case{-90.0f, {100, 40}, {100, 160}}, Case{180.0f, {160, 100}, {40, 100}}}) {
        SceneObject* object = Element("Picture", canvas, {0.0f, 0.0f}, {160.0f, 40.0f});
        object->AddComponent<Image>()->sprite = HalvesPicture();
        object->GetRectTransform()->SetLocalEulerAngles({0.0f, 0.0f, c.degrees});
        renderer->Draw(glm::vec4(1.0f));
        EXPECT_EQ(PixelAt(c.red.x, c.red.y), RED) << c.degrees << " degrees";
        EXPECT_EQ(PixelAt(c.blue.x, c.blue.y), BLUE) << c.degrees << " degrees";
        // Turned or not, the picture stays 40 pixels across its short side.
        const bool upright = c.degrees == 0.0f || c.degrees == 180.0f;
        EXPECT_NE(PixelAt(upright ? 100 : 115, upright ? 115 : 100), WHITE) << c.degrees;
        EXPECT_EQ(PixelAt(upright ? 100 : 125, upright ? 125 : 100), WHITE) << c.degrees;
        object->SetActive(false);
    }
}

TEST_F(UiRendererTest, AMaskHidesAndShieldsWhatLiesOutsideIt) {
    SceneObject* mask = Element("Mask", canvas, {0.0f, 0.0f}, {100.0f, 100.0f});
    mask->AddComponent<RectMask2D>();
    // A child twice as wide as the mask, green, clickable and with a collider.
    SceneObject* wide = Element("Wide", mask, {0.0f, 0.0f}, {200.0f, 50.0f});
    wide->AddComponent<Image>()->color = {0.0f, 1.0f, 0.0f, 1.0f};
    wide->AddComponent<BoxCollider2D>()->size = {200.0f, 50.0f};
    renderer->Draw(glm::vec4(1.0f));

    EXPECT_EQ(PixelAt(100, 100), GREEN);
    EXPECT_EQ(PixelAt(60, 100), GREEN);
    EXPECT_EQ(PixelAt(20, 100), WHITE) << "drawn outside its mask";
    EXPECT_EQ(PixelAt(180, 100), WHITE) << "drawn outside its mask";
    // Canvas units: the window centre is 0, one unit a pixel.
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), wide->GetComponent<BoxCollider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({80.0f, 0.0f}), nullptr);
    EXPECT_EQ(EventSystem::Raycast({100.0f, 100.0f}), wide);
    EXPECT_EQ(EventSystem::Raycast({180.0f, 100.0f}), nullptr);

    // A disabled mask clips nothing.
    mask->GetComponent<RectMask2D>()->SetEnabled(false);
    renderer->Draw(glm::vec4(1.0f));
    EXPECT_EQ(PixelAt(180, 100), GREEN);
    EXPECT_NE(Physics2D::OverlapPoint({80.0f, 0.0f}), nullptr);
}

TEST_F(UiRendererTest, RepaintingOnlyWhatChangedGivesTheWholeRepaintsPixels) {
    // Overlapping pictures and fills, a translucent one, a turned one and a mask.
    SceneObject* back = Element("Back", canvas, {-30.0f, 0.0f}, {100.0f, 120.0f});
    Image* backImage = back->AddComponent<Image>();
    backImage->color = {0.2f, 0.4f, 0.9f, 1.0f};
    SceneObject* picture = Element("Picture", canvas, {20.0f, 10.0f}, {80.0f, 40.0f});
    Image* pictureImage = picture->AddComponent<Image>();
    pictureImage->sprite = HalvesPicture();
    pictureImage->color = {1.0f, 0.8f, 0.6f, 1.0f};
    SceneObject* veil = Element("Veil", canvas, {0.0f, -20.0f}, {150.0f, 60.0f});
    veil->AddComponent<Image>()->color = {0.0f, 0.0f, 0.0f, 0.4f};
    SceneObject* turned = Element("Turned", canvas, {50.0f, 60.0f}, {40.0f, 20.0f});
    turned->AddComponent<Image>()->sprite = HalvesPicture();
    turned->GetRectTransform()->SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    // A picture drawn pixel for pixel at a fractional place, across the others.
    SceneObject* exact = Element("Exact", canvas, {-20.3f, 15.6f}, {40.0f, 20.0f});
    exact->AddComponent<Image>()->sprite = GradientPicture();
    SceneObject* mask = Element("Mask", canvas, {-60.0f, -60.0f}, {50.0f, 50.0f});
    mask->AddComponent<RectMask2D>();
    SceneObject* masked = Element("Masked", mask, {10.0f, 10.0f}, {60.0f, 60.0f});
    masked->AddComponent<Image>()->color = {0.0f, 1.0f, 0.0f, 1.0f};

    const auto frame = [this]() { return Frame(backend.Renderer()); };
    renderer->Draw(glm::vec4(1.0f));
    renderer->Draw(glm::vec4(1.0f));
    EXPECT_EQ(renderer->PaintedPixels(), 0) << "an unchanged frame paints nothing";

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"moved", [&] { picture->GetRectTransform()->anchoredPosition += glm::vec2(7.0f, -5.0f); }},
        {"recoloured",
         [&] {
             pictureImage->color = {0.3f, 1.0f, 0.3f, 1.0f};
         }},
        {"hidden under the veil", [&] { back->SetActive(false); }},
        {"shown again", [&] { back->SetActive(true); }},
        {"drawn later", [&] { back->SetParent(canvas); }},
        {"turned",
         [&] {
             turned->GetRectTransform()->SetLocalEulerAngles({0.0f, 0.0f, 75.0f});
         }},
        {"moved inside its mask", [&] { masked->GetRectTransform()->anchoredPosition.x -= 20.0f; }},
        {"moved by a fraction", [&] { exact->GetRectTransform()->anchoredPosition += 0.45f; }},
        {"veil fainter", [&] { veil->GetComponent<Image>()->color.a = 0.2f; }},
    };
    for (const Change& change : changes) {
        change.apply();
        renderer->Draw(glm::vec4(1.0f));
        EXPECT_GT(renderer->PaintedPixels(), 0) << change.what;
        EXPECT_LT(renderer->PaintedPixels(), 200 * 200) << change.what << ": painted everything";
        const std::vector<Uint32> partial = frame();
        renderer->Invalidate();
        renderer->Draw(glm::vec4(1.0f));
        EXPECT_EQ(renderer->PaintedPixels(), 200 * 200);
        const std::vector<Uint32> whole = frame();
        EXPECT_TRUE(partial == whole) << change.what << ": the repainted parts differ";
    }
}

TEST_F(UiRendererTest, WhatLiesUnderAPagesBackdropIsKeptWithTheSamePixels) {
    // A bar above the page, a screen under it with a scaled picture across the backdrop's top
    // edge and the screen's, the dimmed backdrop over most of the window and a card on it.
    Element("Bar", canvas, {0.0f, 85.0f}, {200.0f, 30.0f})->AddComponent<Image>()->color = {
        0.1f, 0.2f, 0.3f, 1.0f};
    SceneObject* under = Element("Under", canvas, {-40.0f, 0.0f}, {90.0f, 150.0f});
    Image* underImage = under->AddComponent<Image>();
    underImage->color = {0.9f, 0.6f, 0.2f, 1.0f};
    SceneObject* across = Element("Across", canvas, {10.3f, 55.6f}, {70.0f, 45.0f});
    across->AddComponent<Image>()->sprite = GradientPicture();
    SceneObject* backdrop = Element("Backdrop", canvas, {0.0f, -15.0f}, {200.0f, 170.0f});
    Image* dim = backdrop->AddComponent<Image>();
    dim->color = {0.12f, 0.17f, 0.21f, 0.55f};
    SceneObject* card = Element("Card", backdrop, {0.0f, 10.0f}, {140.0f, 90.0f});
    card->AddComponent<Image>()->color = {1.0f, 1.0f, 0.95f, 1.0f};
    SceneObject* entry = Element("Entry", card, {-20.0f, 0.0f}, {50.0f, 20.0f});
    entry->AddComponent<Image>()->sprite = HalvesPicture();

    // The same screen painted whole by a renderer of its own, without a layer (an underlay
    // has the frame painted straight).
    HeadlessBackend plain;
    BackendSettings settings;
    settings.width = settings.height = 200;
    std::string error;
    ASSERT_TRUE(plain.Open(settings, error)) << error;
    UiRenderer reference(plain.Renderer());
    const auto expected = [&]() {
        reference.Draw(glm::vec4(1.0f), [] {});
        return Frame(plain.Renderer());
    };

    constexpr long WHOLE = 200 * 200;
    struct Change {
        const char* what;
        std::function<void()> apply;
        // How much of the layer is painted again: nothing, a part or all of it.
        enum { NONE, PART, ALL } layer;
    };
    const Change changes[] = {
        {"the page opens", [] {}, Change::ALL},
        {"the card's entry moves", [&] { entry->GetRectTransform()->anchoredPosition.x += 13.0f; },
         Change::NONE},
        {"the screen under it changes",
         [&] {
             underImage->color = {0.2f, 0.7f, 0.4f, 1.0f};
         },
         Change::PART},
        {"a picture across its edge moves",
         [&] { across->GetRectTransform()->anchoredPosition.x -= 9.5f; }, Change::PART},
        {"the frame is lost", [&] { renderer->Invalidate(); }, Change::NONE},
        {"the dimming changes", [&] { dim->color.a = 0.4f; }, Change::ALL},
        {"the page closes", [&] { backdrop->SetActive(false); }, Change::NONE},
        {"the page opens again", [&] { backdrop->SetActive(true); }, Change::ALL},
    };
    // Opened and closed once before: what the layer held then is no use now.
    renderer->Draw(glm::vec4(1.0f));
    backdrop->SetActive(false);
    renderer->Draw(glm::vec4(1.0f));
    backdrop->SetActive(true);
    for (const Change& change : changes) {
        change.apply();
        renderer->Draw(glm::vec4(1.0f));
        const long layer = renderer->LayerPaintedPixels();
        EXPECT_EQ(layer == 0, change.layer == Change::NONE) << change.what << ": " << layer;
        EXPECT_EQ(layer == WHOLE, change.layer == Change::ALL) << change.what << ": " << layer;
        EXPECT_TRUE(Frame(backend.Renderer()) == expected()) << change.what << ": pixels differ";
    }
}

TEST_F(UiRendererTest, AScreenshotIsOpaqueWhereTranslucentPicturesWereBlended) {
    SceneObject* veil = Element("Veil", canvas, {0.0f, 0.0f}, {200.0f, 200.0f});
    veil->AddComponent<Image>()->color = {0.0f, 0.0f, 0.0f, 0.4f};
    renderer->Draw(glm::vec4(0.9f, 0.8f, 0.7f, 1.0f));
    TempFolder folder;
    const std::string file = folder.File("shot.png");
    backend.RequestCapture(file);
    ASSERT_TRUE(backend.SaveCapture());
    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_TRUE(shot);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* pixel = static_cast<const Uint8*>(rgba->pixels) + 100 * rgba->pitch + 100 * 4;
    EXPECT_EQ(pixel[3], 255);
    EXPECT_LT(pixel[0], 0.9f * 255.0f) << "the veil darkened it";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
}

}  // namespace
}  // namespace engine::test
