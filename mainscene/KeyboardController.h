#pragma once

#include <string>
#include <vector>

#include "app/Singleton.h"
#include "catalogue/Note.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "mainscene/KeyProperty.h"
#include "mainscene/KeyboardScroll.h"

class MainSceneController;
class OutputController;

/// The on-screen piano: one key per note of the current instrument, white or black by MIDI
/// number, labelled in the active naming convention. White keys sit side by side under
/// `keysParent`; each black key hangs on the white key one semitone above it. Presses are found
/// by polling the primary pointer and a point query against the keys' colliders. The row is wider
/// than the piano's window and slides inside it: a drag on the piano (keys, case or tool strip,
/// not its buttons) moves it with the finger, and a note chosen by other means than its key is
/// brought into view. The current note's key shows its "CurrentKeyMark"; where the naming
/// convention writes every C alike, the C keys show their octave in a second label.
class KeyboardController : public Singleton<KeyboardController> {
public:
    /// Template paths of a white and a black key (each carries a KeyProperty of that type).
    std::string whiteKey;
    std::string blackKey;
    /// Parent of the white keys; its horizontal layout places them in child order.
    engine::Ref<engine::SceneObject> keysParent;
    engine::Ref<engine::Button> btnPlus;
    engine::Ref<engine::Button> btnMinus;

    /// Replaces any keyboard with one key per note, in list order; a note whose midiNumber is
    /// no decimal integer gets no key (logged). Keeps sizes chosen by earlier resizing.
    void GenerateKeyboard(const std::vector<Note>& notes);
    /// Empties both lists and destroys every child of the keys parent (end of frame).
    void DestroyKeyboard();
    /// Relabels every key in the active naming convention.
    void UpdateNaming();
    /// Releases every key: white keys in order, then black keys.
    void ReleaseKeys();
    /// One resize step of every key (white keys, then black keys).
    void ResizeKeyboard(bool isIncreasing);
    /// Stores each value that is not exactly 0; a 0 keeps the stored value.
    void SetResizedValues(float resizedWhiteKeyWidth, float resizedBlackKeyWidth,
                          float resizedBlackKeyPositionX);
    /// Applies the stored sizes to the current keys; values never set are left alone.
    void ReturnResizedKeyboard();
    /// Marks the current note's key and, unless the note was chosen by pressing that key, has it
    /// brought fully into view once no key is held any more.
    void ShowCurrentNote();

    const std::vector<engine::Ref<KeyProperty>>& WhiteKeysList() const { return whiteKeysList; }
    const std::vector<engine::Ref<KeyProperty>>& BlackKeysList() const { return blackKeysList; }
    bool WasGenerated() const { return wasGenerated; }
    bool WasResized() const { return wasResized; }
    float ResizedWhiteKeyWidth() const { return resizedWhiteKeyWidth; }
    float ResizedBlackKeyWidth() const { return resizedBlackKeyWidth; }
    float ResizedBlackKeyPositionX() const { return resizedBlackKeyPositionX; }
    const KeyboardScroll& Scroll() const { return scroll; }

    void DumpFields(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    static bool IsBlackKey(int midiNumber);
    /// Hangs the black key on the white key one semitone above it; false (logged, and the key
    /// destroyed) when there is none.
    bool SetBlackKeyPosition(KeyProperty& item);
    KeyProperty* CreateKey(const Note& note, int midiNumber);
    void PollPointer();
    /// A press on the piano: it may start a drag (not on a size button) and presses the key
    /// under it.
    void OnPointerDown(glm::vec2 pointer, double now);
    /// The topmost element under the window point when it belongs to the shown piano, else null
    /// (a page or dialog over the piano takes the pointer itself).
    engine::SceneObject* PianoHit(glm::vec2 screen) const;
    /// The window point's position along the keyboard, in the piano panel's units.
    float AlongKeyboard(glm::vec2 screen) const;
    /// Moves the row by the scroll's offset, after a pending reveal of the current key: centred
    /// at once after generation or while the piano is hidden, otherwise moved as little as
    /// possible in a glide, and never while a key or the row is held.
    void ScrollKeys();
    void RevealCurrentKey(bool snap);
    void MarkCurrentKey();
    void LabelOctaves();
    /// Left and right edge of the note's key, relative to the centre of the row of white keys;
    /// false when no key has that name.
    bool KeySpan(const std::string& name, float& left, float& right) const;
    float RowWidth() const;
    bool AnyKeyPressed() const;
    /// Every key, white ones first.
    template <typename Visit>
    void ForEachKey(const Visit& visit) const;

    MainSceneController* sceneController = nullptr;
    OutputController* outputController = nullptr;
    bool wasGenerated = false;
    bool wasResized = false;
    std::vector<engine::Ref<KeyProperty>> whiteKeysList;
    std::vector<engine::Ref<KeyProperty>> blackKeysList;
    float resizedWhiteKeyWidth = 0.0f;
    float resizedBlackKeyWidth = 0.0f;
    float resizedBlackKeyPositionX = 0.0f;
    KeyboardScroll scroll;
    bool revealPending = false;
    bool snapPending = false;
};
