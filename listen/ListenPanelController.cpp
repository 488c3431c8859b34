#include "listen/ListenPanelController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/SceneObject.h"
#include "listen/Listener.h"
#include "listen/NotePitch.h"
#include "listen/ReferencePitch.h"
#include "mainscene/MainSceneController.h"
#include "packages/localization/Localization.h"

namespace listen {

using localization::Localization;

namespace {
constexpr double NEEDLE_FULL_CENTS = 50.0;
const char* const MINUS = "\u2212";
const char* const CENT_SIGN = " \u00A2";

void Replace(std::string& text, const std::string& what, const std::string& with) {
    if (const auto at = text.find(what); at != std::string::npos) {
        text.replace(at, what.size(), with);
    }
}
}  // namespace

void ListenPanelController::Awake() {
    listener = GetComponent<Listener>();
    sceneController = GetComponent<MainSceneController>();
    for (const auto& button : btnListen) {
        if (button) {
            button->onClick.AddListener([this] { OnBtnListenClick(); });
        }
    }
    if (btnReferencePitch) {
        btnReferencePitch->onClick.AddListener([this] { OnBtnReferencePitchClick(); });
    }
    if (listener) {
        listener->onHeardChanged.AddListener([this] { ShowHeard(); });
    }
    referenceHz = ReferencePitch::Stored();
    if (listener) {
        listener->SetReferencePitch(referenceHz);
    }
    ShowReferencePitch();
    ShowListening(false);
}

void ListenPanelController::OnBtnListenClick() {
    if (!listener) {
        return;
    }
    if (listenPanel && listenPanel->ActiveSelf()) {
        listener->StopListening();
        ShowListening(false);
        return;
    }
    listener->SetTarget(CurrentTarget());
    listener->StartListening();
    ShowListening(true);
}

void ListenPanelController::Pause() {
    paused = listener && listener->IsListening();
    if (paused) {
        listener->StopListening();
    }
}

void ListenPanelController::Resume() {
    if (!paused || !listener || !listenPanel || !listenPanel->ActiveSelf()) {
        paused = false;
        return;
    }
    paused = false;
    listener->SetTarget(CurrentTarget());
    listener->StartListening();
    ShowListening(true);
}

void ListenPanelController::OnBtnReferencePitchClick() {
    referenceHz = ReferencePitch::Next(referenceHz);
    ReferencePitch::Store(referenceHz);
    if (listener) {
        listener->SetReferencePitch(referenceHz);
    }
    ShowReferencePitch();
}

void ListenPanelController::Update() {
    if (!listener || !listenPanel || !listenPanel->ActiveSelf()) {
        return;
    }
    listener->SetTarget(CurrentTarget());
}

std::optional<int> ListenPanelController::CurrentTarget() const {
    const Note* note = sceneController ? sceneController->CurrentNote() : nullptr;
    if (!note) {
        return std::nullopt;
    }
    char* end = nullptr;
    const long midi = std::strtol(note->midiNumber.c_str(), &end, 10);
    if (note->midiNumber.empty() || *end != '\0' || midi < 0 || midi > 127) {
        return std::nullopt;
    }
    return static_cast<int>(midi);
}

void ListenPanelController::ShowListening(bool on) {
    if (listenPanel) {
        listenPanel->SetActive(on);
    }
    const bool listening = listener && listener->IsListening();
    for (const auto& icon : listenIcons) {
        if (icon) {
            icon->color = listening ? listeningIconColor : idleIconColor;
        }
    }
    ShowHeard();
}

void ListenPanelController::ShowHeard() {
    const bool listening = listener && listener->IsListening();
    const Hearing heard = listener ? listener->Heard() : Hearing{};
    if (txtHeardNote) {
        // A double name ("C♯ / D♭") stands on two lines, as the note label shows it.
        std::string name = heard.heard ? HeardNoteName(heard.midi) : "";
        Replace(name, " / ", "\n");
        txtHeardNote->text = name;
    }
    if (txtHeardCents) {
        txtHeardCents->text = heard.heard ? CentsText(heard.cents) : "";
    }
    if (tuningScale) {
        tuningScale->SetActive(heard.heard);
    }
    if (tuningNeedle) {
        const double share = std::clamp(heard.cents / NEEDLE_FULL_CENTS, -1.0, 1.0);
        tuningNeedle->anchoredPosition.x = static_cast<float>(share) * needleTravel;
    }
    if (matchMark) {
        matchMark->SetActive(heard.heard && heard.matched);
    }
    if (btnReferencePitch) {
        btnReferencePitch->GetSceneObject().SetActive(listening);
    }
    if (txtListenStatus) {
        const glm::vec4 insets = listening ? statusInsets : statusAloneInsets;
        txtListenStatus->GetSceneObject().GetRectTransform()->Stretch(insets.x, insets.y, insets.z,
                                                                      insets.w);
        txtListenStatus->GetSceneObject().SetActive(!heard.heard);
        txtListenStatus->text =
            listening
                ? Localization::PhraseOr("ListenHint", "Play a note")
                : Localization::PhraseOr("ListenNoMicrophone", "No microphone could be opened.");
    }
}

void ListenPanelController::ShowReferencePitch() {
    if (!txtReferencePitch) {
        return;
    }
    txtReferencePitch->text =
        Localization::Fill(Localization::PhraseOr("ReferencePitch", "A = {hz} Hz"),
                           {{"hz", std::to_string(referenceHz)}});
}

std::string ListenPanelController::HeardNoteName(int midi) const {
    const std::string name = NotePitch::CatalogueName(midi);
    if (sceneController && !sceneController->NamingProperties().empty()) {
        const auto& conventions = sceneController->NamingProperties();
        const auto index = static_cast<size_t>(sceneController->CurrentNamingConventionIndex());
        for (const NamingItem& item :
             conventions.at(std::min(index, conventions.size() - 1)).notes) {
            if (item.name == name) {
                return item.nameByConvention;
            }
        }
    }
    std::string shown = name;
    Replace(shown, "#", "\u266F");
    return shown;
}

std::string ListenPanelController::CentsText(double cents) {
    const long whole = std::lround(cents);
    const std::string sign = whole > 0 ? "+" : whole < 0 ? MINUS : "";
    return sign + std::to_string(std::labs(whole)) + CENT_SIGN;
}

}  // namespace listen
