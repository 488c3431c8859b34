#include "scenes/HoleChartView.h"

#include <array>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "mainscene/HoleLook.h"
#include "scenes/ButtonView.h"
#include "scenes/SceneBuilder.h"

namespace scenes {

namespace {

/// The grid of the recorder drawing (Pictures/recorder, y down) that the holes share.
constexpr glm::vec2 GRID{300.0f, 1000.0f};
constexpr std::array<glm::vec2, HoleChartView::HOLE_COUNT> HOLE_CENTRES = {{
    {58.0f, 318.0f},  // the thumb hole, drawn beside the body
    {170.0f, 330.0f},
    {170.0f, 403.0f},
    {170.0f, 476.0f},
    {170.0f, 583.0f},
    {170.0f, 656.0f},
    {170.0f, 729.0f},
    {184.0f, 874.0f},
}};
/// The drawing is authored at this scale, and at a size that makes up for it: the screen-shape
/// corrections set its vertical scale to nearly this value on tall screens, so that they leave
/// its proportions (and the round holes) as they are.
constexpr float AUTHORED_SCALE = 0.6f;
/// On-screen sizes; the hole elements are made larger by the drawing's scale.
constexpr float SINGLE_HOLE = HoleChartView::SINGLE_HOLE_DIAMETER;
constexpr glm::vec2 DOUBLE_HOLE{80.0f, 40.0f};
/// The pad that closes the bell, across the bell's mouth on the drawing's grid.
constexpr glm::vec2 BELL_COVER_CENTRE{170.0f, 978.0f};
constexpr glm::vec2 BELL_COVER_SIZE{150.0f, 45.0f};
constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};

bool IsDouble(int number) {
    return number == 6 || number == 7;
}

engine::Image* Layer(const std::string& name, engine::SceneObject* parent, ViewPictures& pictures,
                     const std::string& picture) {
    engine::SceneObject* layer = SceneBuilder::Stretched(name, parent);
    engine::Image* image = ButtonView::AddPicture(layer, pictures, picture, WHITE);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

/// A point of the drawing's grid as an anchor of the drawing.
glm::vec2 GridAnchor(glm::vec2 point) {
    return {point.x / GRID.x, 1.0f - point.y / GRID.y};
}

HoleLook::Pictures LookPictures(ViewPictures& pictures, const std::string& kind,
                                const std::string& half) {
    return {pictures.Get(kind + "open"), pictures.Get(kind + half), pictures.Get(kind + "closed")};
}

}  // namespace

HoleChartView::Chart HoleChartView::Build(engine::SceneObject& parent, float left,
                                          ViewPictures& pictures) {
    Chart chart;
    // Pivot on the right edge and half-turned: the drawing spans [left, left + width] on screen,
    // as it does unturned with the pivot on its left edge.
    engine::SceneObject* flute = ButtonView::Element(
        "RectFlute", &parent, {0.5f, 0.5f}, {1.0f, 0.5f}, {left, 0.0f}, SIZE / AUTHORED_SCALE);
    chart.rectFlute = flute->GetRectTransform();
    chart.rectFlute->SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    chart.rectFlute->localScale = glm::vec3(AUTHORED_SCALE, AUTHORED_SCALE, 1.0f);

    engine::SceneObject* button = SceneBuilder::Stretched("BtnFlute", flute);
    chart.btnFlute = ButtonView::MakeButton(button);
    engine::SceneObject* body = SceneBuilder::Stretched("Body", button);
    body->GetRectTransform()->SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    Layer("Drawing", body, pictures, "recorder")->preserveAspect = false;
    for (int number = 0; number < HOLE_COUNT; ++number) {
        chart.holes.push_back(BuildHole(*body, number, pictures));
    }
    chart.bellCover =
        ButtonView::Element("BellCover", body, GridAnchor(BELL_COVER_CENTRE), {0.5f, 0.5f},
                            {0.0f, 0.0f}, BELL_COVER_SIZE / AUTHORED_SCALE);
    ButtonView::AddPicture(chart.bellCover, pictures, "bell_cover", WHITE)->raycastTarget = false;
    chart.bellCover->SetActive(false);
    return chart;
}

engine::SceneObject* HoleChartView::BuildHole(engine::SceneObject& body, int number,
                                              ViewPictures& pictures) {
    const bool isDouble = IsDouble(number);
    engine::SceneObject* hole = ButtonView::Element(
        "Hole" + std::to_string(number), &body, GridAnchor(HOLE_CENTRES[number]), {0.5f, 0.5f},
        {0.0f, 0.0f}, (isDouble ? DOUBLE_HOLE : glm::vec2(SINGLE_HOLE)) / AUTHORED_SCALE);
    auto* look = hole->AddComponent<HoleLook>();
    // A key cannot be half pressed; a single key shows its half-closed state as closed.
    look->holePictures = LookPictures(pictures, isDouble ? "hole_double_" : "hole_", "half");
    look->keyPictures =
        LookPictures(pictures, isDouble ? "key_double_" : "key_", isDouble ? "half" : "closed");
    look->ring = Layer("Ring", hole, pictures, "");
    engine::SceneObject* cover = SceneBuilder::Stretched("Cover", hole);
    look->halfCover = Layer("HalfCover", cover, pictures, "");
    look->halfCover->GetSceneObject().SetActive(false);
    look->fullCover = Layer("FullCover", cover, pictures, "");
    look->SetKeyed(false);
    cover->SetActive(false);
    return hole;
}

}  // namespace scenes
