#include "scenes/PickerPageView.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "layout/FitByHeightScaler.h"
#include "scenes/ButtonView.h"
#include "scenes/MainScreenView.h"
#include "scenes/Palette.h"
#include "scenes/SceneBuilder.h"

namespace scenes {

namespace {
constexpr glm::vec4 BACKDROP{0.122f, 0.165f, 0.212f, 0.55f};
constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float CARD_MARGIN = 36.0f;
constexpr float HEADER_HEIGHT = 140.0f;
constexpr float ENTRY_HEIGHT = 112.0f;
constexpr float ENTRY_SPACING = 12.0f;
constexpr int VISIBLE_ENTRIES = 6;
constexpr float LIST_PADDING = 28.0f;
constexpr float RADIO_SIZE = 56.0f;
constexpr float RADIO_X = 62.0f;
constexpr float CLOSE_SIZE = 108.0f;
}  // namespace

PickerPageView::Page PickerPageView::Build(engine::SceneObject& canvas, const std::string& name,
                                           float fromTop, const std::string& title,
                                           const std::string& closeName,
                                           const std::string& listName, ViewPictures& pictures) {
    Page built;
    built.page = SceneBuilder::Stretched(name, &canvas, {0.0f, 0.0f, 0.0f, fromTop});
    // The backdrop takes the pointer, so nothing under an open page reacts to it. The card is
    // not its child: a tap on the card's own surface is no tap on the backdrop.
    engine::SceneObject* backdrop = SceneBuilder::Stretched("Backdrop", built.page);
    SceneBuilder::AddImage(backdrop, BACKDROP);
    built.backdrop = ButtonView::MakeButton(backdrop);

    const float listHeight =
        VISIBLE_ENTRIES * ENTRY_HEIGHT + (VISIBLE_ENTRIES - 1) * ENTRY_SPACING + 2 * LIST_PADDING;
    engine::SceneObject* card =
        ButtonView::TopStrip("Card", built.page, CARD_MARGIN * 0.5f, HEADER_HEIGHT + listHeight);
    card->GetRectTransform()->sizeDelta.x = -2.0f * CARD_MARGIN;
    SceneBuilder::AddImage(card, Palette::PAPER);
    // On a wide screen the card is taller than the room below the top bar: it shrinks to fit
    // above the banner strip.
    auto* fit = card->AddComponent<::MainScene::FitByHeightScaler>();
    fit->_padding = static_cast<int>(fromTop + CARD_MARGIN + MainScreenView::BANNER_HEIGHT);
    fit->_canvas = canvas.GetRectTransform();

    engine::SceneObject* header = ButtonView::TopStrip("Header", card, 0.0f, HEADER_HEIGHT);
    SceneBuilder::AddImage(header, Palette::ACCENT_LIGHT);
    engine::SceneObject* caption =
        SceneBuilder::Stretched("Title", header, {48.0f, 0.0f, CLOSE_SIZE + 60.0f, 0.0f});
    SceneBuilder::AddText(caption, title, 54.0f, Palette::DEEP, engine::TextAnchor::MiddleLeft,
                          true)
        ->bestFit = true;

    engine::SceneObject* close = ButtonView::RoundButton(
        closeName, header, pictures, {1.0f, 0.5f}, {-24.0f - CLOSE_SIZE * 0.5f, 0.0f}, CLOSE_SIZE,
        Palette::DEEP, "icon_close", Palette::CREAM);
    built.close = ButtonView::MakeButton(close);

    engine::SceneObject* list =
        SceneBuilder::Stretched(listName, card, {0.0f, 0.0f, 0.0f, HEADER_HEIGHT});
    list->AddComponent<engine::ToggleGroup>();
    auto* column = list->AddComponent<engine::VerticalLayoutGroup>();
    column->padding = glm::vec4(LIST_PADDING);
    column->spacing = ENTRY_SPACING;
    column->childAlignment = engine::TextAnchor::UpperCenter;
    column->childControlWidth = true;
    built.listParent = list->GetRectTransform();

    built.page->SetActive(false);
    return built;
}

void PickerPageView::RegisterEntryTemplates(ViewPictures& pictures) {
    // The builders keep the pictures; every entry shares them.
    const auto ring = pictures.Get("radio_ring");
    const auto disc = pictures.Get("button_disc");
    for (const char* path : {FLUTE_ENTRY_TEMPLATE, NAMING_ENTRY_TEMPLATE}) {
        engine::Templates::Register(
            path, [ring, disc](engine::SceneObject& root) { BuildEntry(root, ring, disc); }, true);
    }
}

void PickerPageView::BuildEntry(engine::SceneObject& root,
                                const std::shared_ptr<engine::Sprite>& ring,
                                const std::shared_ptr<engine::Sprite>& disc) {
    engine::RectTransform* rect = root.GetRectTransform();
    rect->sizeDelta = {900.0f, ENTRY_HEIGHT};
    root.AddComponent<engine::Image>()->color = WHITE;
    auto* toggle = root.AddComponent<engine::Toggle>();

    engine::SceneObject* selection = SceneBuilder::Stretched("Selection", &root);
    SceneBuilder::AddImage(selection, Palette::ACCENT_LIGHT)->raycastTarget = false;
    engine::SceneObject* dot = ButtonView::Element("Dot", selection, {0.0f, 0.5f}, {0.5f, 0.5f},
                                                   {RADIO_X, 0.0f}, glm::vec2(RADIO_SIZE * 0.5f));
    auto* dotImage = dot->AddComponent<engine::Image>();
    dotImage->sprite = disc;
    dotImage->color = Palette::ACCENT;
    dotImage->raycastTarget = false;

    engine::SceneObject* label =
        SceneBuilder::Stretched("Label", &root, {RADIO_X + RADIO_SIZE, 0.0f, 28.0f, 0.0f});
    engine::Text* text =
        SceneBuilder::AddText(label, "", 44.0f, Palette::INK, engine::TextAnchor::MiddleLeft);
    text->bestFit = true;
    text->minFontSize = 26.0f;

    engine::SceneObject* radio = ButtonView::Element("Radio", &root, {0.0f, 0.5f}, {0.5f, 0.5f},
                                                     {RADIO_X, 0.0f}, glm::vec2(RADIO_SIZE));
    auto* ringImage = radio->AddComponent<engine::Image>();
    ringImage->sprite = ring;
    ringImage->color = Palette::ACCENT;
    ringImage->raycastTarget = false;

    toggle->graphic = selection;
    toggle->SetIsOnWithoutNotify(false);
}

}  // namespace scenes
