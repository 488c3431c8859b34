#include "mainscene/KeyProperty.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "mainscene/AudioController.h"
#include "mainscene/Constants.h"
#include "mainscene/KeyboardController.h"
#include "mainscene/MainSceneController.h"
#include "mainscene/OutputController.h"

namespace {
constexpr float BLACKKEY_WIDTH_STEP =
    Constants::KEYSIZE_CHANGING_STEP * Constants::KEYSIZE_RELATION;

/// Steps a white key takes from its smallest to its largest width, to the nearest integer;
/// the black keys' offset covers its range in as many steps.
constexpr int RESIZE_STEP_COUNT =
    static_cast<int>((Constants::MAX_WHITEKEY_WIDTH - Constants::MIN_WHITEKEY_WIDTH) /
                         Constants::KEYSIZE_CHANGING_STEP +
                     0.5f);
constexpr float BLACKKEY_POSITION_STEP =
    (Constants::MAX_BLACKKEY_POSITION_X - Constants::MIN_BLACKKEY_POSITION_X) /
    static_cast<float>(RESIZE_STEP_COUNT);

/// Only the limit in the direction of change applies.
float StepClamped(float value, float step, bool isIncreasing, float min, float max) {
    if (isIncreasing) {
        return std::min(value + step, max);
    }
    return std::max(value - step, min);
}
}  // namespace

glm::vec4 KeyProperty::ReleasedColor(KeyType type) {
    return type == KeyType::White ? engine::Graphic::Rgba(255, 255, 255)
                                  : engine::Graphic::Rgba(0, 0, 0);
}

glm::vec4 KeyProperty::PressedColor(KeyType type) {
    return type == KeyType::White ? engine::Graphic::Rgba(200, 200, 200)
                                  : engine::Graphic::Rgba(50, 50, 50);
}

void KeyProperty::OnEnable() {
    // The key's own label comes first in tree order, before any black key attached later.
    txtNoteName = GetSceneObject().GetComponentInChildren<engine::Text>(true);
    engine::SceneObject* octave = GetSceneObject().FindChild("Octave");
    txtOctave = octave ? octave->GetComponent<engine::Text>() : nullptr;
    currentKeyMark = GetSceneObject().FindChild("CurrentKeyMark");
    sceneController = MainSceneController::Instance();
    outputController = OutputController::Instance();
    keyboardController = KeyboardController::Instance();
    rectTransform = GetSceneObject().GetRectTransform();
    image = GetComponent<engine::Image>();
    boxCollider = GetComponent<engine::BoxCollider2D>();
}

void KeyProperty::SetNoteNameTxt(const std::string& text) {
    if (txtNoteName) {
        txtNoteName->text = text;
    }
}

void KeyProperty::SetOctaveTxt(const std::string& text) {
    if (txtOctave) {
        txtOctave->text = text;
        txtOctave->GetSceneObject().SetActive(!text.empty());
    }
}

void KeyProperty::SetCurrentKeyMark(bool shown) {
    if (currentKeyMark) {
        currentKeyMark->SetActive(shown);
    }
}

void KeyProperty::Down() {
    if (isPressed) {
        return;
    }
    isPressed = true;
    if (image) {
        image->color = PressedColor(type);
    }
    if (sceneController) {
        sceneController->SetNoteByName(noteName);
        sceneController->PlayCurrentNote();
    }
}

void KeyProperty::Up() {
    if (!isPressed) {
        return;
    }
    isPressed = false;
    if (image) {
        image->color = ReleasedColor(type);
    }
    AudioController* audio = AudioController::Instance();
    if (!audio || !audio->IsPlaying()) {
        return;
    }
    if (sceneController) {
        sceneController->StopTempCoroutine();
    }
    if (outputController) {
        outputController->SetPlayButtonState(false);
    }
    audio->Stop();
}

float KeyProperty::Width() const {
    return rectTransform ? rectTransform->sizeDelta.x : 0.0f;
}

float KeyProperty::PositionX() const {
    return rectTransform ? rectTransform->anchoredPosition.x : 0.0f;
}

void KeyProperty::SetWidth(float width) {
    if (rectTransform) {
        rectTransform->sizeDelta.x = width;
    }
    if (boxCollider) {
        boxCollider->size = glm::vec2(width, boxCollider->size.y);
    }
}

void KeyProperty::Resize(bool isIncreasing) {
    if (type == KeyType::White) {
        newWidthX = StepClamped(Width(), Constants::KEYSIZE_CHANGING_STEP, isIncreasing,
                                Constants::MIN_WHITEKEY_WIDTH, Constants::MAX_WHITEKEY_WIDTH);
        SetWidth(newWidthX);
        if (keyboardController) {
            keyboardController->SetResizedValues(newWidthX, 0.0f, 0.0f);
        }
        return;
    }
    newWidthX = StepClamped(Width(), BLACKKEY_WIDTH_STEP, isIncreasing,
                            Constants::MIN_BLACKKEY_WIDTH, Constants::MAX_BLACKKEY_WIDTH);
    newPositionX =
        StepClamped(PositionX(), BLACKKEY_POSITION_STEP, isIncreasing,
                    Constants::MIN_BLACKKEY_POSITION_X, Constants::MAX_BLACKKEY_POSITION_X);
    SetWidth(newWidthX);
    if (rectTransform) {
        rectTransform->anchoredPosition.x = newPositionX;
    }
    if (keyboardController) {
        keyboardController->SetResizedValues(0.0f, newWidthX, newPositionX);
    }
}

void KeyProperty::SetResizedValues(float newWidthX, float newPositionX) {
    if (type == KeyType::Black && rectTransform) {
        rectTransform->anchoredPosition.x = newPositionX;
    }
    // The collider follows the width here too, so a rebuilt key is touched where it is drawn.
    SetWidth(newWidthX);
}

void KeyProperty::DumpFields(nlohmann::json& out) const {
    out["keyType"] = type == KeyType::White ? "White" : "Black";
    out["midiKey"] = midiKey;
    out["noteName"] = noteName;
    out["isPressed"] = isPressed;
}
