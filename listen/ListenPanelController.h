#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class MainSceneController;

namespace listen {

class Listener;

/// The listening strip of the main screen. A listen button (one per top bar) opens the strip and
/// starts the Listener on the same object, or stops it and closes the strip. While open the strip
/// shows the heard note in the current naming convention, its cents as text and on the needle,
/// and the match mark while the current note (by its MIDI number) is matched; or a hint while
/// nothing clear is heard, or why there is nothing to listen with. The reference pitch button,
/// shown while listening, steps through ReferencePitch::CHOICES and stores the choice. Fields are
/// assigned by the scene.
class ListenPanelController : public engine::Component {
public:
    std::vector<engine::Ref<engine::Button>> btnListen;
    /// The listen buttons' icons, tinted while listening.
    std::vector<engine::Ref<engine::Image>> listenIcons;
    engine::Ref<engine::SceneObject> listenPanel;
    engine::Ref<engine::Text> txtHeardNote;
    engine::Ref<engine::Text> txtHeardCents;
    engine::Ref<engine::Text> txtListenStatus;
    /// The needle's scale; shown with the needle while a note is heard.
    engine::Ref<engine::SceneObject> tuningScale;
    engine::Ref<engine::RectTransform> tuningNeedle;
    engine::Ref<engine::SceneObject> matchMark;
    engine::Ref<engine::Button> btnReferencePitch;
    engine::Ref<engine::Text> txtReferencePitch;
    /// The status text's insets in the strip (left, bottom, right, top) beside the reference
    /// pitch button, and alone: with nothing to listen with, the button gives its place to
    /// the text saying why.
    glm::vec4 statusInsets{0.0f};
    glm::vec4 statusAloneInsets{0.0f};
    /// How far the needle moves from the centre at ±50 cents, in canvas units.
    float needleTravel = 0.0f;
    /// The listen buttons' icon colours while listening and while not.
    glm::vec4 listeningIconColor{1.0f};
    glm::vec4 idleIconColor{1.0f};

    /// "+12 ¢", "−3 ¢" (a true minus sign), "0 ¢".
    static std::string CentsText(double cents);
    /// The note's name in the convention shown, or its catalogue name with ♯ when the
    /// convention does not name it.
    std::string HeardNoteName(int midi) const;

    void OnBtnListenClick();
    void OnBtnReferencePitchClick();
    /// Lends the microphone to another listener (the practice page): stops listening, keeping
    /// whether the strip is open, so that Resume listens again where it was listening.
    void Pause();
    void Resume();

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowHeard();
    void ShowReferencePitch();
    void ShowListening(bool on);
    std::optional<int> CurrentTarget() const;

    Listener* listener = nullptr;
    MainSceneController* sceneController = nullptr;
    int referenceHz = 0;
    /// Listening was on when Pause lent the microphone away.
    bool paused = false;
};

}  // namespace listen
