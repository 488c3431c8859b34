#include "mainscene/KeyboardController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>

#include "catalogue/Extensions.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/LayoutGroup.h"
#include "mainscene/Constants.h"
#include "mainscene/MainSceneController.h"
#include "mainscene/OutputController.h"

namespace {
const std::string PIANO_KEY_TAG = "PianoKey";
/// Fraction of the remaining distance the keys parent slides per second of game time.
constexpr float FOLLOW_RATE = 10.0f;

bool ParseMidiNumber(const Note& note, int& midiNumber) {
    try {
        midiNumber = Extensions::ToInt(note.midiNumber);
        return true;
    } catch (const std::exception&) {
        engine::Log::Error("Note '" + note.name + "' has midiNumber '" + note.midiNumber +
                           "', not a decimal integer; it gets no piano key");
        return false;
    }
}
}  // namespace

void KeyboardController::Awake() {
    sceneController = GetComponent<MainSceneController>();
    outputController = GetComponent<OutputController>();
    // The buttons may outlive this component; the listeners hold it weakly.
    const engine::Ref<KeyboardController> self(this);
    if (btnPlus) {
        btnPlus->onClick.AddListener([self]() {
            if (self) {
                self->ResizeKeyboard(true);
            }
        });
    }
    if (btnMinus) {
        btnMinus->onClick.AddListener([self]() {
            if (self) {
                self->ResizeKeyboard(false);
            }
        });
    }
}

void KeyboardController::Update() {
    PollPointer();
    FollowCurrentNote();
}

bool KeyboardController::IsBlackKey(int midiNumber) {
    const int pitchClass = midiNumber > 11 ? midiNumber % 12 : midiNumber;
    return pitchClass == 1 || pitchClass == 3 || pitchClass == 6 || pitchClass == 8 ||
           pitchClass == 10;
}

void KeyboardController::GenerateKeyboard(const std::vector<Note>& notes) {
    if (wasGenerated) {
        wasGenerated = false;
        DestroyKeyboard();
    }
    wasGenerated = true;
    for (const Note& note : notes) {
        int midiNumber = 0;
        if (ParseMidiNumber(note, midiNumber)) {
            CreateKey(note, midiNumber);
        }
    }
    std::vector<engine::Ref<KeyProperty>> placed;
    for (const engine::Ref<KeyProperty>& key : blackKeysList) {
        if (!key) {
            continue;
        }
        if (SetBlackKeyPosition(*key)) {
            placed.push_back(key);
        }
    }
    blackKeysList = std::move(placed);
    if (wasResized) {
        ReturnResizedKeyboard();
    }
    snapToCurrentNote = true;
}

KeyProperty* KeyboardController::CreateKey(const Note& note, int midiNumber) {
    const bool black = IsBlackKey(midiNumber);
    // Made at the scene root, where it is active, so that the key's enable step finds its
    // label and controllers even while the piano (and with it the keys parent) is hidden.
    engine::SceneObject* object = engine::Templates::Instantiate(black ? blackKey : whiteKey);
    if (!object) {
        return nullptr;
    }
    KeyProperty* key = object->GetComponent<KeyProperty>();
    if (!key) {
        engine::Log::Error("The piano key template '" + (black ? blackKey : whiteKey) +
                           "' carries no KeyProperty");
        engine::SceneObject::Destroy(object);
        return nullptr;
    }
    object->SetName("Key " + note.name);
    engine::Transform& transform = object->GetTransform();
    if (black) {
        blackKeysList.emplace_back(key);
    } else {
        object->SetParent(keysParent.Get(), true);
        transform.localScale = glm::vec3(1.0f);
        transform.localPosition = glm::vec3(0.0f, 0.0f, -7.0f);
        whiteKeysList.emplace_back(key);
    }
    key->midiKey = midiNumber;
    key->noteName = note.name;
    if (sceneController) {
        key->SetNoteNameTxt(sceneController->GetNoteNameWithCurrentNaming(note.name));
    }
    transform.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return key;
}

bool KeyboardController::SetBlackKeyPosition(KeyProperty& item) {
    for (const engine::Ref<KeyProperty>& white : whiteKeysList) {
        if (!white || white->midiKey != item.midiKey + 1) {
            continue;
        }
        engine::SceneObject& object = item.GetSceneObject();
        object.SetParent(&white->GetSceneObject(), true);
        engine::Transform& transform = object.GetTransform();
        transform.localScale = glm::vec3(1.0f);
        transform.localPosition = glm::vec3(0.0f, 0.0f, -1.0f);
        transform.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        if (engine::RectTransform* rect = object.GetRectTransform()) {
            rect->anchoredPosition = Constants::BLACKKEY_SPAWN_POSITION;
        }
        return true;
    }
    engine::Log::Error("There is no position for black key!");
    // Left at the scene root it would keep a live collider that a touch could hit, and no
    // later rebuild would ever remove it.
    item.GetSceneObject().SetActive(false);
    engine::SceneObject::Destroy(&item.GetSceneObject());
    return false;
}

void KeyboardController::DestroyKeyboard() {
    whiteKeysList.clear();
    blackKeysList.clear();
    if (!keysParent) {
        return;
    }
    const auto children = keysParent->Children();
    for (const auto& child : children) {
        engine::SceneObject::Destroy(child.get());
    }
}

void KeyboardController::UpdateNaming() {
    if (!sceneController) {
        return;
    }
    for (const auto* list : {&whiteKeysList, &blackKeysList}) {
        for (const engine::Ref<KeyProperty>& key : *list) {
            if (key) {
                key->SetNoteNameTxt(sceneController->GetNoteNameWithCurrentNaming(key->noteName));
            }
        }
    }
}

void KeyboardController::ReleaseKeys() {
    for (const auto* list : {&whiteKeysList, &blackKeysList}) {
        for (const engine::Ref<KeyProperty>& key : *list) {
            if (key) {
                key->Up();
            }
        }
    }
}

void KeyboardController::ResizeKeyboard(bool isIncreasing) {
    wasResized = true;
    for (const auto* list : {&whiteKeysList, &blackKeysList}) {
        for (const engine::Ref<KeyProperty>& key : *list) {
            if (key) {
                key->Resize(isIncreasing);
            }
        }
    }
}

void KeyboardController::SetResizedValues(float resizedWhiteKeyWidth, float resizedBlackKeyWidth,
                                          float resizedBlackKeyPositionX) {
    if (resizedWhiteKeyWidth != 0.0f) {
        this->resizedWhiteKeyWidth = resizedWhiteKeyWidth;
    }
    if (resizedBlackKeyWidth != 0.0f) {
        this->resizedBlackKeyWidth = resizedBlackKeyWidth;
    }
    if (resizedBlackKeyPositionX != 0.0f) {
        this->resizedBlackKeyPositionX = resizedBlackKeyPositionX;
    }
}

void KeyboardController::ReturnResizedKeyboard() {
    // A value still 0 was never set (say, resizing happened while there were no black keys):
    // the key keeps its template's size there instead of collapsing to nothing.
    for (const engine::Ref<KeyProperty>& key : whiteKeysList) {
        if (key && resizedWhiteKeyWidth != 0.0f) {
            key->SetResizedValues(resizedWhiteKeyWidth, 0.0f);
        }
    }
    for (const engine::Ref<KeyProperty>& key : blackKeysList) {
        if (!key) {
            continue;
        }
        const float width = resizedBlackKeyWidth != 0.0f ? resizedBlackKeyWidth : key->Width();
        const float positionX =
            resizedBlackKeyPositionX != 0.0f ? resizedBlackKeyPositionX : key->PositionX();
        key->SetResizedValues(width, positionX);
    }
}

void KeyboardController::PollPointer() {
    if (engine::Input::GetMouseButtonDown(0)) {
        const engine::Camera* camera = engine::Camera::Main();
        if (!camera) {
            return;
        }
        const glm::vec2 world = camera->ScreenToWorldPoint(engine::Input::MousePosition());
        engine::BoxCollider2D* hit = engine::Physics2D::OverlapPoint(world);
        if (hit && hit->GetSceneObject().Tag() == PIANO_KEY_TAG) {
            if (KeyProperty* key = hit->GetComponent<KeyProperty>()) {
                key->Down();
            }
        }
    } else if (engine::Input::GetMouseButtonUp(0)) {
        ReleaseKeys();
    }
}

bool KeyboardController::AnyKeyPressed() const {
    for (const auto* list : {&whiteKeysList, &blackKeysList}) {
        for (const engine::Ref<KeyProperty>& key : *list) {
            if (key && key->IsPressed()) {
                return true;
            }
        }
    }
    return false;
}

float KeyboardController::RowWidth() const {
    float width = 0.0f;
    for (const engine::Ref<KeyProperty>& key : whiteKeysList) {
        if (key) {
            width += key->Width();
        }
    }
    const engine::LayoutGroup* layout =
        keysParent ? keysParent->GetComponent<engine::LayoutGroup>() : nullptr;
    if (layout && !whiteKeysList.empty()) {
        width += layout->spacing * (whiteKeysList.size() - 1.0f);
    }
    return width;
}

bool KeyboardController::KeySpan(const std::string& name, float& left, float& right) const {
    const engine::LayoutGroup* layout =
        keysParent ? keysParent->GetComponent<engine::LayoutGroup>() : nullptr;
    const float spacing = layout ? layout->spacing : 0.0f;
    float whiteLeft = -RowWidth() * 0.5f;
    for (const engine::Ref<KeyProperty>& white : whiteKeysList) {
        if (!white) {
            continue;
        }
        if (white->noteName == name) {
            left = whiteLeft;
            right = whiteLeft + white->Width();
            return true;
        }
        for (const auto& child : white->GetSceneObject().Children()) {
            const KeyProperty* black = child->GetComponent<KeyProperty>();
            const engine::RectTransform* rect = child->GetRectTransform();
            const engine::RectTransform* whiteRect = white->GetSceneObject().GetRectTransform();
            if (!black || !rect || !whiteRect || black->noteName != name) {
                continue;
            }
            // The black key's centre in its white key's frame, measured from that key's left
            // edge.
            const glm::vec4 own = rect->Rect();
            const float centre =
                rect->LocalMatrix()[3].x + own.x + own.z * 0.5f - whiteRect->Rect().x;
            left = whiteLeft + centre - own.z * 0.5f;
            right = whiteLeft + centre + own.z * 0.5f;
            return true;
        }
        whiteLeft += white->Width() + spacing;
    }
    return false;
}

void KeyboardController::FollowCurrentNote() {
    engine::RectTransform* rect = keysParent ? keysParent->GetRectTransform() : nullptr;
    if (!rect || whiteKeysList.empty()) {
        return;
    }
    const bool snap = snapToCurrentNote || !keysParent->ActiveInHierarchy();
    if (!snap && AnyKeyPressed()) {
        return;
    }
    const float view = rect->Size().x;
    float target = rect->anchoredPosition.x;
    const Note* current = sceneController ? sceneController->CurrentNote() : nullptr;
    float left = 0.0f;
    float right = 0.0f;
    if (current && KeySpan(current->name, left, right)) {
        const float centred = -(left + right) * 0.5f;
        // Keep about one white key of room beside the current key, so its neighbours show.
        const float keyWidth = right - left;
        const float room = std::clamp(whiteKeysList.front() ? whiteKeysList.front()->Width() : 0.0f,
                                      0.0f, std::max(0.0f, (view - keyWidth) * 0.5f));
        const float low = -view * 0.5f + room - left;
        const float high = view * 0.5f - room - right;
        target = snap || low > high ? centred : std::clamp(target, low, high);
    }
    const float slack = std::max(0.0f, (RowWidth() - view) * 0.5f);
    target = std::clamp(target, -slack, slack);
    float& position = rect->anchoredPosition.x;
    const float step = std::min(1.0f, engine::Time::DeltaTime() * FOLLOW_RATE);
    position =
        snap || std::abs(target - position) < 0.5f ? target : position + (target - position) * step;
    snapToCurrentNote = false;
}

void KeyboardController::DumpFields(nlohmann::json& out) const {
    out["wasGenerated"] = wasGenerated;
    out["wasResized"] = wasResized;
    out["whiteKeys"] = whiteKeysList.size();
    out["blackKeys"] = blackKeysList.size();
    out["resizedWhiteKeyWidth"] = resizedWhiteKeyWidth;
    out["resizedBlackKeyWidth"] = resizedBlackKeyWidth;
    out["resizedBlackKeyPositionX"] = resizedBlackKeyPositionX;
}
