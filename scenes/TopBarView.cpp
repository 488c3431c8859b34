#include "scenes/TopBarView.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/ButtonView.h"
#include "scenes/Palette.h"
#include "scenes/SceneBuilder.h"
#include "scenes/TabRowFitter.h"

namespace scenes {

namespace {
constexpr float ICON_BUTTON_SIZE = 124.0f;
constexpr float ICON_SIZE = 84.0f;
constexpr glm::vec2 PRACTICE_SIZE{96.0f, 84.0f};
constexpr float ICON_MARGIN = 82.0f;
static_assert(ICON_MARGIN + ICON_BUTTON_SIZE + ICON_SIZE * 0.5f == TopBarView::ICON_ROW_END_ROOM);
/// The two tabs leave room at both ends of their row for a small button each; TabRowFitter
/// narrows them on a narrower bar.
constexpr glm::vec2 TAB_SIZE{TabRowFitter::FULL_WIDTH, 84.0f};
constexpr float TAB_OFFSET = (TabRowFitter::FULL_WIDTH + TabRowFitter::GAP) * 0.5f;
constexpr float TRIANGLE_SIZE = 44.0f;
/// Equal on both sides, so the label stays centred once the triangle is hidden.
constexpr float TAB_LABEL_INSET = 72.0f;
}  // namespace

TopBarView::Bar TopBarView::Build(engine::SceneObject& canvas, const std::string& version,
                                  const std::string& helpName, ViewPictures& pictures) {
    Bar built;
    built.bar = ButtonView::TopStrip("TopBar " + version, &canvas, 0.0f, HEIGHT);
    SceneBuilder::AddImage(built.bar, Palette::DEEP);
    built.help = IconButton(built.bar, helpName, "icon_help", ICON_MARGIN, pictures);
    built.youTube = IconButton(built.bar, "BtnYouTube " + version, "icon_video",
                               -ICON_MARGIN - ICON_BUTTON_SIZE, pictures);
    built.piano =
        IconButton(built.bar, "BtnPiano " + version, "icon_piano", -ICON_MARGIN, pictures);
    built.practice = PracticeButton(built.bar, pictures);
    built.listen = IconButton(built.bar, "BtnListen", "icon_microphone",
                              ICON_MARGIN + ICON_BUTTON_SIZE, pictures);
    // The two tabs' labels take one size, so neither looks the lesser where one must shrink.
    const std::vector<std::string> labels = {SceneBuilder::Phrase("Instrument", "Instrument"),
                                             SceneBuilder::Phrase("Naming", "Note names")};
    built.fingering =
        Tab(built.bar, "BtnFingering " + version, labels[0], labels, -TAB_OFFSET, pictures);
    built.naming = Tab(built.bar, "BtnNaming " + version, labels[1], labels, TAB_OFFSET, pictures);
    auto* fitter = built.bar->AddComponent<TabRowFitter>();
    fitter->left = built.fingering->GetComponent<engine::RectTransform>();
    fitter->right = built.naming->GetComponent<engine::RectTransform>();
    return built;
}

void TopBarView::AddNotchStrip(engine::SceneObject& bar, float height) {
    const engine::Image* colour = bar.GetComponent<engine::Image>();
    engine::SceneObject* strip = ButtonView::TopStrip("NotchStrip", &bar, -height, height);
    SceneBuilder::AddImage(strip, colour ? colour->color : Palette::DEEP)->raycastTarget = false;
}

engine::Button* TopBarView::Tab(engine::SceneObject* bar, const std::string& name,
                                const std::string& label, const std::vector<std::string>& labels,
                                float x, ViewPictures& pictures) {
    engine::SceneObject* tab =
        ButtonView::Element(name, bar, {0.5f, 0.0f}, {0.5f, 0.5f}, {x, TAB_ROW_CENTRE}, TAB_SIZE);
    ButtonView::AddPicture(tab, pictures, "pill_tab", Palette::ACCENT, false);
    // The triangle comes first: the input controller hides a tab's first child.
    engine::SceneObject* triangle =
        ButtonView::Element("Triangle", tab, {1.0f, 0.5f}, {0.5f, 0.5f}, {-48.0f, -2.0f},
                            {TRIANGLE_SIZE, TRIANGLE_SIZE});
    ButtonView::AddPicture(triangle, pictures, "icon_triangle", Palette::CREAM);
    engine::SceneObject* text =
        SceneBuilder::Stretched("Label", tab, {TAB_LABEL_INSET, 0.0f, TAB_LABEL_INSET, 0.0f});
    engine::Text* caption = SceneBuilder::AddText(text, label, 40.0f, Palette::CREAM,
                                                  engine::TextAnchor::MiddleCenter, true);
    // A long label ("Nombres de las notas") takes two lines rather than a tiny one.
    caption->bestFit = true;
    caption->minFontSize = 24.0f;
    caption->fitTogether = labels;
    return ButtonView::MakeButton(tab);
}

engine::Button* TopBarView::PracticeButton(engine::SceneObject* bar, ViewPictures& pictures) {
    // At the right end of the tab row, the mirror of the version switch at its left end.
    engine::SceneObject* button =
        ButtonView::Element("BtnPractice", bar, {1.0f, 0.0f}, {0.5f, 0.5f},
                            {-16.0f - PRACTICE_SIZE.x * 0.5f, TAB_ROW_CENTRE}, PRACTICE_SIZE);
    ButtonView::AddPicture(button, pictures, "pill_tab", Palette::ACCENT, false);
    ButtonView::AddIcon(button, pictures, "Icon", "icon_practice", Palette::CREAM, 64.0f);
    return ButtonView::MakeButton(button);
}

engine::Button* TopBarView::IconButton(engine::SceneObject* bar, const std::string& name,
                                       const std::string& icon, float x, ViewPictures& pictures) {
    const glm::vec2 anchor = x < 0.0f ? glm::vec2(1.0f, 1.0f) : glm::vec2(0.0f, 1.0f);
    engine::SceneObject* button =
        ButtonView::Element(name, bar, anchor, {0.5f, 0.5f}, {x, -ICON_ROW_HEIGHT * 0.5f},
                            {ICON_BUTTON_SIZE, ICON_BUTTON_SIZE});
    ButtonView::AddIcon(button, pictures, "Icon", icon, Palette::CREAM, ICON_SIZE);
    return ButtonView::MakeButton(button);
}

}  // namespace scenes
