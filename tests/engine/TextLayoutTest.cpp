#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/backend/Fonts.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/UiRenderer.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TextFitter.h"
#include "engine/render/TextMeasurer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

/// The app's fonts and a 400 x 400 window, one canvas unit a pixel.
class TextLayoutTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(Fonts::Initialize(FINGERHOLE_FONTS));
        BackendSettings settings;
        settings.width = settings.height = 400;
        std::string error;
        ASSERT_TRUE(backend.Open(settings, error)) << error;
        Application::SetBackend(&backend);
        canvas = SceneObject::Create("Canvas", nullptr, true);
        canvas->AddComponent<Canvas>()->referenceResolution = {400.0f, 400.0f};
        renderer = std::make_unique<UiRenderer>(backend.Renderer());
    }
    void TearDown() override {
        renderer.reset();
        Application::SetBackend(nullptr);
        Fonts::Shutdown();
        EngineFixture::TearDown();
    }

    Text* AddText(const std::string& content, glm::vec2 size) {
        SceneObject* object = SceneObject::Create("Text", canvas, true);
        object->GetRectTransform()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, size);
        Text* text = object->AddComponent<Text>();
        text->text = content;
        return text;
    }

    static TextRequest Request(const std::string& text, int size, int width, int height) {
        TextRequest request;
        request.text = text;
        request.bestFit = true;
        request.pixelSize = size;
        request.minPixelSize = 8;
        request.boxWidth = width;
        request.boxHeight = height;
        return request;
    }

    HeadlessBackend backend;
    SceneObject* canvas = nullptr;
    std::unique_ptr<UiRenderer> renderer;
};

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatFitsAndKeepsIt) {
    TextFitter fitter;
    const TextRequest request = Request("Nombres de las notas", 40, 150, 42);
    const auto layout = fitter.Fit(request);
    EXPECT_LT(layout->pixelSize, 40);
    EXPECT_LE(layout->height, 42);
    EXPECT_LE(layout->width, 150.0f);
    EXPECT_FALSE(layout->cut);
    // One size up no longer fits.
    TextLayout larger = TextMeasurer::Prepare(request.text, false);
    TextMeasurer::At(larger, layout->pixelSize + 1, 150.0f);
    EXPECT_TRUE(larger.height > 42 || larger.cut || larger.width > 150.0f);

    EXPECT_EQ(fitter.Fit(request), layout) << "an equal request is not measured again";
    EXPECT_EQ(fitter.LaidOut(), 1);
    TextRequest wider = request;
    wider.boxWidth = 300;
    EXPECT_NE(fitter.Fit(wider), layout);
    EXPECT_EQ(fitter.LaidOut(), 2);
}

TEST_F(TextLayoutTest, TextsThatTakeTurnsShareTheSizeOfTheLongest) {
    TextFitter fitter;
    const std::string longest = "Flauta dulce contralto (barroca)";
    TextRequest alone = Request("Alto", 60, 300, 80);
    alone.wrap = false;
    TextRequest together = alone;
    together.together = {"Alto", longest, "Bajo"};
    TextRequest longestAlone = alone;
    longestAlone.text = longest;
    EXPECT_EQ(fitter.Fit(alone)->pixelSize, 60);
    EXPECT_LT(fitter.Fit(longestAlone)->pixelSize, 40);
    EXPECT_EQ(fitter.Fit(together)->pixelSize, fitter.Fit(longestAlone)->pixelSize);
}

TEST_F(TextLayoutTest, ALabelStaysOnOneLineUnlessTwoLinesMakeItMuchLarger) {
    TextLayout whole = TextMeasurer::Prepare("Nombres de las notas", true);
    TextMeasurer::At(whole, 40, 0.0f);
    const auto lines = [&](float widthShare) {
        TextFitter fitter;
        TextRequest request = Request("Nombres de las notas", 40, 0, 200);
        request.bold = true;
        request.boxWidth = static_cast<int>(whole.width * widthShare);
        return fitter.Fit(request)->lines.size();
    };
    EXPECT_EQ(lines(0.93f), 1u) << "a little smaller on one line beats two lines";
    EXPECT_GT(lines(0.5f), 1u) << "one line would be half the size";

    // A message that fits on no line even at the smallest size wraps at its own best size, though
    // that is only a little larger than the smallest: it is not drawn at the smallest.
    TextFitter fitter;
    TextRequest message = Request(
        "Kein Mikrofon konnte geöffnet werden: prüfe die Freigabe in den Einstellungen", 40, 0, 0);
    message.minPixelSize = 20;
    TextLayout sample = TextMeasurer::Prepare(message.text, false);
    TextMeasurer::At(sample, message.minPixelSize, 0.0f);
    message.boxWidth = static_cast<int>(sample.width * 0.6f);
    const int best = message.minPixelSize + 2;
    TextMeasurer::At(sample, best, static_cast<float>(message.boxWidth));
    message.boxHeight = static_cast<int>(sample.height) + 1;
    const auto layout = fitter.Fit(message);
    EXPECT_GE(layout->pixelSize, best);
    EXPECT_LE(layout->width, static_cast<float>(message.boxWidth));
    EXPECT_LE(layout->height, static_cast<float>(message.boxHeight));
}

TEST_F(TextLayoutTest, AWordTooWideShrinksUnderBestFitInsteadOfBeingCut) {
    TextFitter fitter;
    const auto layout = fitter.Fit(Request("Notennamenkonvention", 48, 200, 200));
    EXPECT_FALSE(layout->cut);
    EXPECT_EQ(layout->lines.size(), 1u);
}

TEST_F(TextLayoutTest, BoldMusicSignsAndCjkCharactersTakeTheirOwnFaces) {
    const TextLayout bold = TextMeasurer::Prepare("C♯ 高", true);
    EXPECT_EQ(bold.faces[0], FontFace::Bold);
    EXPECT_EQ(bold.faces[1], FontFace::BoldSigns);
    EXPECT_EQ(bold.faces[3], FontFace::CjkBold);
    const TextLayout regular = TextMeasurer::Prepare("D♭ 高", false);
    EXPECT_EQ(regular.faces[1], FontFace::Regular);
    EXPECT_EQ(regular.faces[3], FontFace::Cjk);
}

TEST_F(TextLayoutTest, AHugeTextDrawsQuicklyAndAnUnchangedOneIsNotMeasuredAgain) {
    std::string huge;
    while (huge.size() < 20000) {
        huge += "Fingerhole 指法 ";
    }
    Text* text = AddText(huge, {360.0f, 360.0f});
    text->bestFit = true;
    text->minFontSize = 10.0f;
    const auto start = std::chrono::steady_clock::now();
    renderer->Draw(glm::vec4(1.0f));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 1.0) << "a 20 000-character text stalled the draw";
    const long measured = renderer->TextsLaidOut();
    EXPECT_EQ(measured, 1);

    renderer->Draw(glm::vec4(1.0f));
    EXPECT_EQ(renderer->TextsLaidOut(), measured) << "an unchanged screen measured a text";
    text->text = "changed";
    renderer->Draw(glm::vec4(1.0f));
    EXPECT_EQ(renderer->TextsLaidOut(), measured + 1);
}

TEST_F(TextLayoutTest, DrawnTextCoversItsBoxWhereItShouldAndNowhereElse) {
    Text* text = AddText("WWWW", {300.0f, 100.0f});
    text->color = {0.0f, 0.0f, 0.0f, 1.0f};
    text->fontSize = 60.0f;
    text->alignment = TextAnchor::MiddleLeft;
    renderer->Draw(glm::vec4(1.0f));
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 400, 400, 32, SDL_PIXELFORMAT_RGBA8888);
    ASSERT_TRUE(frame);
    SDL_RenderReadPixels(backend.Renderer(), nullptr, SDL_PIXELFORMAT_RGBA8888, frame->pixels,
                         frame->pitch);
    int left = 400;
    int right = -1;
    int top = 400;
    int bottom = -1;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 400; ++x) {
            const Uint32 pixel = static_cast<Uint32*>(frame->pixels)[y * 400 + x];
            if ((pixel >> 24) < 128) {  // dark red channel: ink
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    SDL_FreeSurface(frame);
    // The box spans x 50..350 and y 150..250; the line starts at its left edge.
    EXPECT_GE(left, 50);
    EXPECT_LE(left, 56);
    EXPECT_LE(right, 350);
    EXPECT_GT(right, 200);
    EXPECT_GE(top, 150);
    EXPECT_LE(bottom, 250);
}

}  // namespace
}  // namespace engine::test
