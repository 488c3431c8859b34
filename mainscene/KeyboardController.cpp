#include "mainscene/KeyboardController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>
#include <set>

#include "catalogue/Extensions.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "mainscene/Constants.h"
#include "mainscene/MainSceneController.h"
#include "mainscene/OutputController.h"

namespace {
const std::string PIANO_KEY_TAG = "PianoKey";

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
    ScrollKeys();
}

template <typename Visit>
void KeyboardController::ForEachKey(const Visit& visit) const {
    for (const auto* list : {&whiteKeysList, &blackKeysList}) {
        for (const engine::Ref<KeyProperty>& key : *list) {
            if (key) {
                visit(*key);
            }
        }
    }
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
    LabelOctaves();
    MarkCurrentKey();
    revealPending = true;
    snapPending = true;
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
    ForEachKey([this](KeyProperty& key) {
        key.SetNoteNameTxt(sceneController->GetNoteNameWithCurrentNaming(key.noteName));
    });
    LabelOctaves();
}

void KeyboardController::LabelOctaves() {
    if (!sceneController) {
        return;
    }
    // A convention that writes every C alike leaves the octave to the second label.
    const auto isC = [](const KeyProperty& key) { return key.midiKey % 12 == 0; };
    std::set<std::string> names;
    bool repeated = false;
    ForEachKey([&](const KeyProperty& key) {
        if (isC(key)) {
            repeated |=
                !names.insert(sceneController->GetNoteNameWithCurrentNaming(key.noteName)).second;
        }
    });
    ForEachKey([&](KeyProperty& key) {
        if (isC(key)) {
            key.SetOctaveTxt(repeated ? std::to_string(key.midiKey / 12 - 1) : "");
        }
    });
}

void KeyboardController::ShowCurrentNote() {
    MarkCurrentKey();
    const Note* current = sceneController ? sceneController->CurrentNote() : nullptr;
    bool byItsKey = false;
    ForEachKey([&](const KeyProperty& key) {
        byItsKey |= current && key.IsPressed() && key.noteName == current->name;
    });
    // A note chosen by pressing its key is under the finger already.
    revealPending |= !byItsKey;
}

void KeyboardController::MarkCurrentKey() {
    const Note* current = sceneController ? sceneController->CurrentNote() : nullptr;
    ForEachKey([current](KeyProperty& key) {
        key.SetCurrentKeyMark(current && key.noteName == current->name);
    });
}

void KeyboardController::ReleaseKeys() {
    ForEachKey([](KeyProperty& key) { key.Up(); });
}

void KeyboardController::ResizeKeyboard(bool isIncreasing) {
    wasResized = true;
    ForEachKey([isIncreasing](KeyProperty& key) { key.Resize(isIncreasing); });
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
    const glm::vec2 pointer = engine::Input::MousePosition();
    const double now = engine::Time::TimeSinceStartPrecise();
    if (engine::Input::GetMouseButtonDown(0)) {
        OnPointerDown(pointer, now);
    } else if (engine::Input::GetMouseButtonUp(0)) {
        ReleaseKeys();
        scroll.Release();
    } else if (engine::Input::GetMouseButton(0) && scroll.Held()) {
        scroll.Move(AlongKeyboard(pointer), now);
    }
}

void KeyboardController::OnPointerDown(glm::vec2 pointer, double now) {
    engine::SceneObject* hit = PianoHit(pointer);
    if (!hit) {
        return;
    }
    // The size buttons take their own taps; anywhere else on the piano a drag moves the row.
    bool onButton = false;
    for (engine::SceneObject* o = hit; o && o != keysParent->Parent(); o = o->Parent()) {
        onButton |= o->GetComponent<engine::Button>() != nullptr;
    }
    if (!onButton) {
        scroll.Press(AlongKeyboard(pointer), now);
    }
    const engine::Camera* camera = engine::Camera::Main();
    engine::BoxCollider2D* collider =
        camera ? engine::Physics2D::OverlapPoint(camera->ScreenToWorldPoint(pointer)) : nullptr;
    if (collider && collider->GetSceneObject().Tag() == PIANO_KEY_TAG) {
        if (KeyProperty* key = collider->GetComponent<KeyProperty>()) {
            key->Down();
        }
    }
}

engine::SceneObject* KeyboardController::PianoHit(glm::vec2 screen) const {
    const engine::SceneObject* panel = keysParent ? keysParent->Parent() : nullptr;
    if (!panel || !panel->ActiveInHierarchy()) {
        return nullptr;
    }
    engine::SceneObject* hit = engine::EventSystem::Raycast(screen);
    for (const engine::SceneObject* o = hit; o; o = o->Parent()) {
        if (o == panel) {
            return hit;
        }
    }
    return nullptr;
}

float KeyboardController::AlongKeyboard(glm::vec2 screen) const {
    const engine::RectTransform* panel = keysParent->Parent()->GetRectTransform();
    const engine::Canvas* canvas = panel ? panel->RootCanvas() : nullptr;
    if (!canvas) {
        return 0.0f;
    }
    // In the panel's own frame the keyboard runs along x, however the panel is turned or scaled.
    const glm::vec4 world(canvas->ScreenToWorld(screen), 0.0f, 1.0f);
    return (glm::inverse(panel->WorldMatrix()) * world).x;
}

bool KeyboardController::AnyKeyPressed() const {
    bool pressed = false;
    ForEachKey([&pressed](const KeyProperty& key) { pressed |= key.IsPressed(); });
    return pressed;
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

void KeyboardController::ScrollKeys() {
    engine::RectTransform* rect = keysParent ? keysParent->GetRectTransform() : nullptr;
    if (!rect) {
        return;
    }
    scroll.SetSlack((RowWidth() - rect->Size().x) * 0.5f);
    const bool hidden = !keysParent->ActiveInHierarchy();
    if (revealPending && (hidden || snapPending || (!scroll.Held() && !AnyKeyPressed()))) {
        RevealCurrentKey(hidden || snapPending);
        revealPending = false;
        snapPending = false;
    }
    scroll.Step(engine::Time::DeltaTime());
    rect->anchoredPosition.x = scroll.Offset();
}

void KeyboardController::RevealCurrentKey(bool snap) {
    const Note* current = sceneController ? sceneController->CurrentNote() : nullptr;
    float left = 0.0f;
    float right = 0.0f;
    if (!current || !KeySpan(current->name, left, right)) {
        return;
    }
    if (snap) {
        const float centred = -(left + right) * 0.5f;
        scroll.Reveal(centred, centred, true);
        return;
    }
    // About one white key of room beside the current key, so its neighbours show too.
    const float view = keysParent->GetRectTransform()->Size().x;
    const float keyWidth = right - left;
    const float room = std::clamp(whiteKeysList.front() ? whiteKeysList.front()->Width() : 0.0f,
                                  0.0f, std::max(0.0f, (view - keyWidth) * 0.5f));
    scroll.Reveal(-view * 0.5f + room - left, view * 0.5f - room - right, false);
}

void KeyboardController::DumpFields(nlohmann::json& out) const {
    out["wasGenerated"] = wasGenerated;
    out["wasResized"] = wasResized;
    out["whiteKeys"] = whiteKeysList.size();
    out["blackKeys"] = blackKeysList.size();
    out["resizedWhiteKeyWidth"] = resizedWhiteKeyWidth;
    out["resizedBlackKeyWidth"] = resizedBlackKeyWidth;
    out["resizedBlackKeyPositionX"] = resizedBlackKeyPositionX;
    out["scrollOffset"] = scroll.Offset();
    out["dragging"] = scroll.Dragging();
}
