#include "scenes/PianoView.h"

#include <glm/gtc/quaternion.hpp>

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
/// Kept free on both sides of a label across its key.
constexpr float LABEL_INSET = 14.0f;
// Below the black keys, which end 2 × BLACKKEY_SPAWN_POSITION.y above the bottom.
constexpr float WHITE_LABEL_BOTTOM = 34.0f;
constexpr float WHITE_LABEL_LENGTH = 2.0f * Constants::BLACKKEY_SPAWN_POSITION.y - 60.0f;
constexpr float BLACK_LABEL_BOTTOM = 42.0f;
constexpr float BLACK_LABEL_LENGTH = 120.0f;
/// Along a turned black key the label has room for a double name on one line, and across the
/// keys for larger letters: a turned keyboard is drawn smaller.
constexpr float TURNED_BLACK_LABEL_LENGTH = 240.0f;
constexpr float WHITE_LABEL_FONT = 46.0f;
constexpr float BLACK_LABEL_FONT = 28.0f;
constexpr float TURNED_WHITE_LABEL_FONT = 64.0f;
constexpr float TURNED_BLACK_LABEL_FONT = 44.0f;
/// The octave of a C key, small, just beyond its name.
constexpr float OCTAVE_LABEL_BOTTOM = 96.0f;
constexpr float OCTAVE_LABEL_LENGTH = 40.0f;
constexpr float OCTAVE_LABEL_FONT = 30.0f;
constexpr float TURNED_OCTAVE_LABEL_BOTTOM = 124.0f;
constexpr float TURNED_OCTAVE_LABEL_LENGTH = 60.0f;
constexpr float TURNED_OCTAVE_LABEL_FONT = 40.0f;
/// The current note's marker: a bar along the key's front edge.
constexpr float WHITE_MARK_BOTTOM = 4.0f;
constexpr float WHITE_MARK_HEIGHT = 28.0f;
constexpr float BLACK_MARK_BOTTOM = 8.0f;
constexpr float BLACK_MARK_HEIGHT = 26.0f;
constexpr float MARK_INSET = 12.0f;
/// On a black key the accent is lightened, so that the bar stands out as well as on white.
constexpr glm::vec4 MARK_ON_BLACK{0.431f, 0.788f, 0.761f, 1.0f};  // #6EC9C2
/// The grips at both ends of the tool strip, where a drag moves the keys.
constexpr glm::vec2 HANDLE_SIZE{160.0f, 64.0f};
constexpr float HANDLE_INSET = 130.0f;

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

/// Where a key's label goes and how it reads.
struct LabelPlace {
    float bottom;    // from the key's front edge
    float length;    // along the key
    float fontSize;  // canvas units
};

/// The label across the front end of a key; it stretches with the key's width. On a turned
/// keyboard it is turned back to read upright, laid along the key, as high as the narrowest key
/// is wide.
engine::Text* AddLabel(engine::SceneObject& key, const char* name, LabelPlace place,
                       float narrowestKey, glm::vec4 color, bool bold, bool turned) {
    engine::SceneObject* label = engine::SceneObject::Create(name, &key, true);
    engine::RectTransform* rect = label->GetRectTransform();
    if (turned) {
        rect->anchorMin = rect->anchorMax = {0.5f, 0.0f};
        rect->pivot = {0.5f, 0.5f};
        rect->sizeDelta = {place.length, narrowestKey - LABEL_INSET};
        rect->anchoredPosition = {0.0f, place.bottom + place.length * 0.5f};
        rect->SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
    } else {
        rect->anchorMin = {0.0f, 0.0f};
        rect->anchorMax = {1.0f, 0.0f};
        rect->pivot = {0.5f, 0.0f};
        rect->sizeDelta = {-LABEL_INSET, place.length};
        rect->anchoredPosition = {0.0f, place.bottom};
    }
    engine::Text* text = SceneBuilder::AddText(
        label, "", place.fontSize, color,
        turned ? engine::TextAnchor::MiddleRight : engine::TextAnchor::LowerCenter, bold);
    text->bestFit = true;
    text->minFontSize = 18.0f;
    return text;
}

/// The bar that marks the current note's key; hidden until the keyboard shows it.
void AddCurrentKeyMark(engine::SceneObject& key, float bottom, float height, glm::vec4 color) {
    engine::SceneObject* mark = engine::SceneObject::Create("CurrentKeyMark", &key, true);
    engine::RectTransform* rect = mark->GetRectTransform();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 0.0f};
    rect->pivot = {0.5f, 0.0f};
    rect->sizeDelta = {-2.0f * MARK_INSET, height};
    rect->anchoredPosition = {0.0f, bottom};
    SceneBuilder::AddImage(mark, color, "Pictures/piano_key_mark")->raycastTarget = false;
    mark->SetActive(false);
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
    // A turned panel turns its key labels back so they read upright.
    RegisterKeyTemplates(glm::angle(pianoPanel.GetRectTransform()->localRotation) > 0.01f);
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
    BuildHandles(*strip);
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

void PianoView::RegisterKeyTemplates(bool turned) {
    // One copy of each picture serves every key, however often the keyboard is rebuilt.
    const auto whiteFace = Picture("piano_white_key");
    const auto blackFace = Picture("piano_black_key");
    const auto blackShine = Picture("piano_black_key_shine");
    engine::Templates::Register(
        WHITE_KEY_TEMPLATE,
        [whiteFace, turned](engine::SceneObject& root) { BuildWhiteKey(root, whiteFace, turned); },
        true);
    engine::Templates::Register(
        BLACK_KEY_TEMPLATE,
        [blackFace, blackShine, turned](engine::SceneObject& root) {
            BuildBlackKey(root, blackFace, blackShine, turned);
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

void PianoView::BuildHandles(engine::SceneObject& strip) {
    // Pictures only: the keyboard reads the drag itself, anywhere on the piano but its buttons.
    const std::pair<const char*, float> ends[] = {{"PianoHandleLeft", 0.0f},
                                                  {"PianoHandleRight", 1.0f}};
    for (const auto& [name, side] : ends) {
        engine::SceneObject* handle =
            SceneBuilder::Element(name, &strip, {side, 0.5f},
                                  {side == 0.0f ? HANDLE_INSET : -HANDLE_INSET, 0.0f}, HANDLE_SIZE);
        SceneBuilder::AddImage(handle, glm::vec4(1.0f), "Pictures/piano_grip")->raycastTarget =
            false;
    }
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
                              const std::shared_ptr<engine::Sprite>& face, bool turned) {
    AddFace(root, KeyProperty::ReleasedColor(KeyType::White), face);
    AddKeyBody(root, KeyType::White, {Constants::NORMAL_WHITEKEY_WIDTH, WHITE_KEY_HEIGHT});
    AddLabel(root, "Label",
             {WHITE_LABEL_BOTTOM, WHITE_LABEL_LENGTH,
              turned ? TURNED_WHITE_LABEL_FONT : WHITE_LABEL_FONT},
             Constants::MIN_WHITEKEY_WIDTH, Palette::INK, true, turned);
    const LabelPlace octave =
        turned ? LabelPlace{TURNED_OCTAVE_LABEL_BOTTOM, TURNED_OCTAVE_LABEL_LENGTH,
                            TURNED_OCTAVE_LABEL_FONT}
               : LabelPlace{OCTAVE_LABEL_BOTTOM, OCTAVE_LABEL_LENGTH, OCTAVE_LABEL_FONT};
    AddLabel(root, "Octave", octave, Constants::MIN_WHITEKEY_WIDTH, Palette::INK_SOFT, false,
             turned)
        ->GetSceneObject()
        .SetActive(false);
    AddCurrentKeyMark(root, WHITE_MARK_BOTTOM, WHITE_MARK_HEIGHT, Palette::ACCENT);
}

void PianoView::BuildBlackKey(engine::SceneObject& root,
                              const std::shared_ptr<engine::Sprite>& face,
                              const std::shared_ptr<engine::Sprite>& shine, bool turned) {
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
    AddLabel(root, "Label",
             {BLACK_LABEL_BOTTOM, turned ? TURNED_BLACK_LABEL_LENGTH : BLACK_LABEL_LENGTH,
              turned ? TURNED_BLACK_LABEL_FONT : BLACK_LABEL_FONT},
             Constants::MIN_BLACKKEY_WIDTH, BLACK_KEY_LABEL, false, turned);
    AddCurrentKeyMark(root, BLACK_MARK_BOTTOM, BLACK_MARK_HEIGHT, MARK_ON_BLACK);
}

}  // namespace scenes
