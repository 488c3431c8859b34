#include "packages/rateprompt/DefaultRateDialog.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "packages/rateprompt/RateDialog.h"

namespace rateprompt {

namespace {

const glm::vec4 BACKDROP = engine::Graphic::Rgba(0, 0, 0, 150);
const glm::vec4 CARD = engine::Graphic::Rgba(250, 250, 250);
const glm::vec4 INK = engine::Graphic::Rgba(33, 33, 33);
const glm::vec4 BUTTON = engine::Graphic::Rgba(225, 225, 225);

engine::SceneObject* Element(const std::string& name, engine::SceneObject* parent,
                             glm::vec2 position, glm::vec2 size) {
    engine::SceneObject* object = engine::SceneObject::Create(name, parent, true);
    object->GetRectTransform()->Place({0.5f, 0.5f}, position, size);
    return object;
}

engine::Text* AddText(engine::SceneObject* object, float fontSize, bool bold) {
    auto* text = object->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->bold = bold;
    text->color = INK;
    text->bestFit = true;
    return text;
}

engine::Button* AddButton(engine::SceneObject* card, const std::string& name, float y,
                          engine::Ref<engine::Text>& label) {
    engine::SceneObject* object = Element(name, card, {0.0f, y}, {760.0f, 120.0f});
    object->AddComponent<engine::Image>()->color = BUTTON;
    auto* button = object->AddComponent<engine::Button>();
    engine::SceneObject* text = engine::SceneObject::Create("Label", object, true);
    text->GetRectTransform()->Stretch(20.0f, 0.0f, 20.0f, 0.0f);
    label = AddText(text, 44.0f, false);
    return button;
}

}  // namespace

RateDialog* DefaultRateDialog::Build() {
    engine::SceneObject* canvas = engine::SceneObject::Create("RateDialogCanvas", nullptr, true);
    canvas->AddComponent<engine::Canvas>()->sortingOrder = SORTING_ORDER;

    engine::SceneObject* root = engine::SceneObject::Create("RateDialog", canvas, true);
    root->SetActive(false);
    root->GetRectTransform()->Stretch();
    root->AddComponent<engine::Image>()->color = BACKDROP;
    auto* dialog = root->AddComponent<RateDialog>();

    engine::SceneObject* card = Element("Card", root, {0.0f, 0.0f}, {880.0f, 920.0f});
    card->AddComponent<engine::Image>()->color = CARD;
    dialog->title = AddText(Element("Title", card, {0.0f, 350.0f}, {780.0f, 120.0f}), 56.0f, true);
    dialog->message =
        AddText(Element("Message", card, {0.0f, 140.0f}, {780.0f, 240.0f}), 40.0f, false);
    dialog->rateButton = AddButton(card, "BtnRate", -70.0f, dialog->rateLabel);
    dialog->postponeButton = AddButton(card, "BtnPostpone", -210.0f, dialog->postponeLabel);
    dialog->rejectButton = AddButton(card, "BtnReject", -350.0f, dialog->rejectLabel);
    return dialog;
}

}  // namespace rateprompt
