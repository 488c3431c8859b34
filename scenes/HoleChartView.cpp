#include "scenes/HoleChartView.h"

#include <array>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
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
constexpr float SINGLE_HOLE = 54.0f;
constexpr glm::vec2 DOUBLE_HOLE{80.0f, 40.0f};
constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};

bool IsDouble(int number) {
    return number == 6 || number == 7;
}

engine::SceneObject* Layer(const std::string& name, engine::SceneObject* parent,
                           ViewPictures& pictures, const std::string& picture) {
    engine::SceneObject* layer = SceneBuilder::Stretched(name, parent);
    ButtonView::AddPicture(layer, pictures, picture, WHITE)->raycastTarget = false;
    return layer;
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
    Layer("Drawing", body, pictures, "recorder")->GetComponent<engine::Image>()->preserveAspect =
        false;
    for (int number = 0; number < HOLE_COUNT; ++number) {
        chart.holes.push_back(BuildHole(*body, number, pictures));
    }
    return chart;
}

engine::SceneObject* HoleChartView::BuildHole(engine::SceneObject& body, int number,
                                              ViewPictures& pictures) {
    const glm::vec2 centre = HOLE_CENTRES[number];
    const glm::vec2 anchor(centre.x / GRID.x, 1.0f - centre.y / GRID.y);
    const bool isDouble = IsDouble(number);
    engine::SceneObject* hole = ButtonView::Element(
        "Hole" + std::to_string(number), &body, anchor, {0.5f, 0.5f}, {0.0f, 0.0f},
        (isDouble ? DOUBLE_HOLE : glm::vec2(SINGLE_HOLE)) / AUTHORED_SCALE);
    const std::string kind = isDouble ? "hole_double_" : "hole_";
    Layer("Ring", hole, pictures, kind + "open");
    engine::SceneObject* cover = SceneBuilder::Stretched("Cover", hole);
    Layer("HalfCover", cover, pictures, kind + "half")->SetActive(false);
    Layer("FullCover", cover, pictures, kind + "closed");
    cover->SetActive(false);
    return hole;
}

}  // namespace scenes
