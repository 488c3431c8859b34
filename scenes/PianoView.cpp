#include "scenes/PianoView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "mainscene/KeyProperty.h"
#include "mainscene/KeyboardController.h"
#include "scenes/Palette.h"
#include "scenes/SceneBuilder.h"

namespace scenes {

namespace {
const std::string PIANO_KEY_TAG = "PianoKey";
constexpr float FELT_HEIGHT = 14.0f;
constexpr float BUTTON_SIZE = 96.0f;
constexpr float BUTTON_GAP = 150.0f;
constexpr glm::vec4 CASE_COLOR{0.086f, 0.094f, 0.110f, 1.0f};  // #16181C, a lacquered black
constexpr glm::vec4 BLACK_KEY_LABEL{0.925f, 0.914f, 0.886f, 1.0f};

std::shared_ptr<engine::Sprite> Picture(const char* name) {
    return engine::Resources::LoadPicture(std::string("Pictures/") + name);
}

engine::Image* AddFace(engine::SceneObject& object, glm::vec4 color,
                       const std::shared_ptr<engine::Sprite>& sprite) {
    auto* image = object.AddComponent<engine::Image>();
    image->color = color;
    image->sprite = sprite;
    return image;
}

/// The label along the bottom of a key; it stretches with the key's width.
void AddLabel(engine::SceneObject& key, float bottom, float height, float fontSize, glm::vec4 color,
              bool bold) {
    engine::SceneObject* label = engine::SceneObject::Create("Label", &key, true);
    engine::RectTransform* rect = label->GetRectTransform();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 0.0f};
    rect->pivot = {0.5f, 0.0f};
    rect->sizeDelta = {-14.0f, height};
    rect->anchoredPosition = {0.0f, bottom};
    engine::Text* text =
        SceneBuilder::AddText(label, "", fontSize, color, engine::TextAnchor::LowerCenter, bold);
    text->bestFit = true;
    text->minFontSize = 18.0f;
}

void AddKeyBody(engine::SceneObject& root, KeyType type, glm::vec2 size) {
    root.SetTag(PIANO_KEY_TAG);
    engine::RectTransform* rect = root.GetRectTransform();
    rect->sizeDelta = size;
    rect->pivot = {0.5f, 0.5f};
    root.AddComponent<engine::BoxCollider2D>()->size = size;
    root.AddComponent<KeyProperty>()->type = type;
}
}  // namespace

void PianoView::Build(engine::SceneObject& pianoPanel, engine::SceneObject& controllerObject) {
    RegisterKeyTemplates();
    // The row is wider than the panel and slides inside it; nothing of it shows or answers a
    // touch outside the panel.
    pianoPanel.AddComponent<engine::RectMask2D>();
    BuildCase(pianoPanel);
    engine::SceneObject* keysParent = BuildKeysParent(pianoPanel);

    engine::SceneObject* strip =
        SceneBuilder::Element("PianoToolStrip", &pianoPanel, {0.5f, 1.0f}, {0.0f, 0.0f},
                              {0.0f, TOOL_STRIP_HEIGHT - FELT_HEIGHT});
    engine::RectTransform* stripRect = strip->GetRectTransform();
    stripRect->anchorMin = {0.0f, 1.0f};
    stripRect->anchorMax = {1.0f, 1.0f};
    stripRect->pivot = {0.5f, 1.0f};
    engine::SceneObject* minus = BuildSizeButton(*strip, "BtnMinus", "piano_minus", -BUTTON_GAP);
    SceneBuilder::AddImage(
        SceneBuilder::Element("ImgKeyWidth", strip, {0.5f, 0.5f}, {0.0f, 0.0f}, {150.0f, 70.0f}),
        Palette::CREAM, "Pictures/piano_width");
    engine::SceneObject* plus = BuildSizeButton(*strip, "BtnPlus", "piano_plus", BUTTON_GAP);
    // On a turned panel the size buttons stay upright, so that minus still reads as minus.
    const glm::quat upright = glm::inverse(pianoPanel.GetRectTransform()->localRotation);
    minus->GetRectTransform()->localRotation = upright;
    plus->GetRectTransform()->localRotation = upright;

    KeyboardController* keyboard = controllerObject.GetComponent<KeyboardController>();
    if (!keyboard) {
        keyboard = controllerObject.AddComponent<KeyboardController>();
    }
    keyboard->whiteKey = WHITE_KEY_TEMPLATE;
    keyboard->blackKey = BLACK_KEY_TEMPLATE;
    keyboard->keysParent = keysParent;
    keyboard->btnPlus = plus->GetComponent<engine::Button>();
    keyboard->btnMinus = minus->GetComponent<engine::Button>();
}

void PianoView::RegisterKeyTemplates() {
    // One copy of each picture serves every key, however often the keyboard is rebuilt.
    const auto whiteFace = Picture("piano_white_key");
    const auto blackFace = Picture("piano_black_key");
    const auto blackShine = Picture("piano_black_key_shine");
    engine::Templates::Register(
        WHITE_KEY_TEMPLATE,
        [whiteFace](engine::SceneObject& root) { BuildWhiteKey(root, whiteFace); }, true);
    engine::Templates::Register(
        BLACK_KEY_TEMPLATE,
        [blackFace, blackShine](engine::SceneObject& root) {
            BuildBlackKey(root, blackFace, blackShine);
        },
        true);
}

void PianoView::BuildCase(engine::SceneObject& pianoPanel) {
    SceneBuilder::AddImage(SceneBuilder::Stretched("PianoCase", &pianoPanel), CASE_COLOR);
    // The felt strip where the keys disappear into the case.
    engine::SceneObject* felt = SceneBuilder::Element(
        "PianoFelt", &pianoPanel, {0.5f, 0.0f}, {0.0f, WHITE_KEY_HEIGHT}, {0.0f, FELT_HEIGHT});
    engine::RectTransform* rect = felt->GetRectTransform();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 0.0f};
    rect->pivot = {0.5f, 0.0f};
    SceneBuilder::AddImage(felt, Palette::WARM);
}

engine::SceneObject* PianoView::BuildKeysParent(engine::SceneObject& pianoPanel) {
    engine::SceneObject* keysParent = engine::SceneObject::Create("KeysParent", &pianoPanel, true);
    engine::RectTransform* rect = keysParent->GetRectTransform();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 0.0f};
    rect->pivot = {0.5f, 0.0f};
    rect->sizeDelta = {0.0f, WHITE_KEY_HEIGHT};
    rect->anchoredPosition = {0.0f, 0.0f};
    // The row is centred on the keys parent; the keyboard slides the parent to follow the note.
    keysParent->AddComponent<engine::HorizontalLayoutGroup>()->childAlignment =
        engine::TextAnchor::MiddleCenter;
    return keysParent;
}

engine::SceneObject* PianoView::BuildSizeButton(engine::SceneObject& strip, const char* name,
                                                const char* picture, float x) {
    engine::SceneObject* button =
        SceneBuilder::Element(name, &strip, {0.5f, 0.5f}, {x, 0.0f}, {BUTTON_SIZE, BUTTON_SIZE});
    SceneBuilder::AddImage(button, glm::vec4(1.0f), std::string("Pictures/") + picture);
    button->AddComponent<engine::Button>();
    return button;
}

void PianoView::BuildWhiteKey(engine::SceneObject& root,
                              const std::shared_ptr<engine::Sprite>& face) {
    AddFace(root, KeyProperty::ReleasedColor(KeyType::White), face);
    AddKeyBody(root, KeyType::White, {Constants::NORMAL_WHITEKEY_WIDTH, WHITE_KEY_HEIGHT});
    // Below the black keys, which end 2 × BLACKKEY_SPAWN_POSITION.y above the bottom.
    AddLabel(root, 34.0f, 2.0f * Constants::BLACKKEY_SPAWN_POSITION.y - 60.0f, 46.0f, Palette::INK,
             true);
}

void PianoView::BuildBlackKey(engine::SceneObject& root,
                              const std::shared_ptr<engine::Sprite>& face,
                              const std::shared_ptr<engine::Sprite>& shine) {
    // Anchored on the left edge of the white key that carries it, centred vertically there, so
    // BLACKKEY_SPAWN_POSITION puts it across the seam to the lower white key, top flush.
    engine::RectTransform* rect = root.GetRectTransform();
    rect->anchorMin = rect->anchorMax = {0.0f, 0.5f};
    AddFace(root, KeyProperty::ReleasedColor(KeyType::Black), face);
    AddKeyBody(root, KeyType::Black, {Constants::NORMAL_BLACKKEY_WIDTH, BLACK_KEY_HEIGHT});
    engine::SceneObject* gloss = SceneBuilder::Stretched("Shine", &root);
    AddFace(*gloss, glm::vec4(1.0f), shine)->raycastTarget = false;
    if (!shine) {
        gloss->SetActive(false);
    }
    AddLabel(root, 42.0f, 120.0f, 28.0f, BLACK_KEY_LABEL, false);
}

}  // namespace scenes
