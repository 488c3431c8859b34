#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "mainscene/KeyType.h"

class MainSceneController;
class OutputController;
class KeyboardController;

/// One piano key: its colour class, MIDI number and note name. Pressing it selects and plays
/// its note; releasing it restores its tint and cuts the sound. Resizing changes its width (and,
/// for a black key, its offset on the white key that carries it) in fixed steps between limits.
/// Its references are found each time it is enabled: the label is its first text; the second
/// label "Octave" and the marker "CurrentKeyMark" are direct children, both optional.
class KeyProperty : public engine::Component {
public:
    KeyType type = KeyType::White;
    /// Set by keyboard generation.
    int midiKey = 0;
    /// The note's catalogue name; set by keyboard generation.
    std::string noteName;

    /// Sets the key's label text.
    void SetNoteNameTxt(const std::string& text);
    /// Shows `text` in the key's second, smaller label ("Octave"); empty hides it.
    void SetOctaveTxt(const std::string& text);
    /// Shows or hides the key's "CurrentKeyMark".
    void SetCurrentKeyMark(bool shown);
    /// Presses the key: pressed tint, its note made current and played. Ignored while pressed.
    void Down();
    /// Releases the key: released tint; stops what sounds and resets the play button only when
    /// an effect is sounding. Ignored while released.
    void Up();
    /// One resize step, clamped at the limit in the direction of change; reported to the
    /// keyboard and followed by the collider.
    void Resize(bool isIncreasing);
    /// Applies a width (and, for a black key, its offset on its white key).
    void SetResizedValues(float newWidthX, float newPositionX);

    bool IsPressed() const { return isPressed; }
    /// The label found when the key was last enabled, or null.
    engine::Text* TxtNoteName() const { return txtNoteName.Get(); }
    float NewWidthX() const { return newWidthX; }
    float NewPositionX() const { return newPositionX; }
    /// Width of the key's layout rectangle.
    float Width() const;
    /// A black key's horizontal offset on its white key.
    float PositionX() const;

    /// Tints of the released and pressed states.
    static glm::vec4 ReleasedColor(KeyType type);
    static glm::vec4 PressedColor(KeyType type);

    void DumpFields(nlohmann::json& out) const override;

protected:
    void OnEnable() override;

private:
    void SetWidth(float width);

    engine::Ref<engine::Text> txtNoteName;
    engine::Ref<engine::Text> txtOctave;
    engine::Ref<engine::SceneObject> currentKeyMark;
    bool isPressed = false;
    engine::Ref<MainSceneController> sceneController;
    engine::Ref<OutputController> outputController;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<KeyboardController> keyboardController;
    engine::Ref<engine::BoxCollider2D> boxCollider;
    float newWidthX = 0.0f;
    float newPositionX = 0.0f;
    engine::Ref<engine::Image> image;
};
