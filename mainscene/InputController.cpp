#include "mainscene/InputController.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WebLink.h"
#include "engine/input/Input.h"
#include "mainscene/AudioController.h"
#include "mainscene/KeyboardController.h"
#include "mainscene/MainSceneController.h"
#include "mainscene/OutputController.h"
#include "packages/localization/Localization.h"
#include "packages/rateprompt/RateBoxPrompt.h"

namespace {
constexpr const char* SCREENSHOT_FILE = "test.png";
/// Page Up / Page Down move this many notes: an octave of the chromatic note list.
constexpr int OCTAVE = 12;

/// True when any of the keys (SDL names) went down in this frame.
bool AnyKeyDown(std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(),
                       [](const char* name) { return engine::Input::GetKeyDown(name); });
}

void OnEach(const std::vector<engine::Ref<engine::Button>>& buttons,
            std::function<void()> handler) {
    for (const auto& button : buttons) {
        if (button) {
            button->onClick.AddListener(handler);
        }
    }
}

/// Presses the first of the buttons that shows and takes taps, as a tap on it would.
void PressShown(const std::vector<engine::Ref<engine::Button>>& buttons) {
    for (const auto& button : buttons) {
        if (button && button->Press()) {
            return;
        }
    }
}

void OnOne(const engine::Ref<engine::Button>& button, std::function<void()> handler) {
    if (button) {
        button->onClick.AddListener(std::move(handler));
    }
}

}  // namespace

void InputController::Awake() {
    sceneController = GetComponent<MainSceneController>();
    outputController = GetComponent<OutputController>();
    keyboardController = GetComponent<KeyboardController>();
    InitializeButtons();
}

void InputController::InitializeButtons() {
    OnOne(btnPlay, [this] { OnBtnPlayClick(); });
    OnOne(btnPlayStaff, [this] { OnBtnPlayClick(); });
    OnOne(btnNextVariant, [this] { OnBtnNextVariantClick(); });
    OnOne(btnPrevVariant, [this] { OnBtnPrevVariantClick(); });
    OnOne(btnHelp, [this] { OnHelpButtonClick(); });
    OnOne(btnHelp3d, [this] { OnHelp3dButtonClick(); });
    OnEach(btnYouTube, [this] { OnYoutubeButtonClick(); });
    OnEach(btnPiano, [this] { OnPianoButtonClick(); });
    OnEach(btnFingering, [this] { OnBtnFingeringClick(); });
    OnEach(btnNaming, [this] { OnBtnNamingClick(); });
    OnOne(btnImgPhoto, [this] { OnBtnImgPhotoClick(); });
    OnOne(btnFlute, [this] { OnBtnImgPhotoClick(); });
    OnOne(btnCurrentNote, [this] { OnBtnCurrentNoteClick(); });
    // A closing control always closes, however its page was opened: by the tab, which sets the
    // page's flag, or by the label, which does not.
    OnOne(btnHideFingeringPage, [this] { CloseFingeringPage(); });
    OnOne(btnHideNamingPage, [this] { CloseNamingPage(); });
    OnOne(btnNotesType, [this] { OnBtnNotesTypeClick(); });
    OnEach(btnPageBackdrops, [this] { ClosePages(); });
    OnEach(btnPractice, [this] { OnPracticeButtonClick(); });
}

void InputController::OnEnable() {
    longPressSubscriptions.clear();
    const auto subscribe = [this](const engine::Ref<LongPressButton>& button, bool click,
                                  std::function<void()> handler) {
        if (button) {
            engine::Event<>& event = click ? button->OnButtonClickEvent : button->OnButtonEvent;
            longPressSubscriptions.push_back(
                {button, click, event.AddListener(std::move(handler))});
        }
    };
    subscribe(btnUp, true, [this] { OnBtnUpClick(); });
    subscribe(btnDown, true, [this] { OnBtnDownClick(); });
    subscribe(btnUp, false, [this] { OnBtnUpHold(); });
    subscribe(btnDown, false, [this] { OnBtnDownHold(); });
}

void InputController::OnDisable() {
    // Listener ids are unique only within one event, so each is removed from its own event.
    for (const auto& subscription : longPressSubscriptions) {
        if (LongPressButton* button = subscription.button.Get()) {
            (subscription.click ? button->OnButtonClickEvent : button->OnButtonEvent)
                .RemoveListener(subscription.id);
        }
    }
    longPressSubscriptions.clear();
}

void InputController::Update() {
    if (engine::Input::GetKeyUp("Escape") || engine::Input::GetKeyUp("AC Back")) {
        OnBackKey();
        return;
    }
    if (engine::Input::GetKeyDown("S")) {
        engine::Application::CaptureScreenshot(SCREENSHOT_FILE);
    }
    ReadDesktopKeys();
}

void InputController::OnBackKey() {
    rateprompt::RateBoxPrompt& prompt = rateprompt::RateBoxPrompt::Instance();
    if (prompt.IsShown()) {
        // Dismissing the question answers it as "later".
        prompt.Answer(rateprompt::RateAnswer::Postpone);
    } else if (IsPageOpen()) {
        ClosePages();
    } else {
        // Desktop and headless builds have no activity to send to the background.
        engine::Application::Quit();
    }
}

void InputController::ReadDesktopKeys() {
    // The dialog takes every key but the back key, as it takes every tap.
    if (rateprompt::RateBoxPrompt::Instance().IsShown()) {
        return;
    }
    // The practice page covers the whole screen, top bar included.
    if (IsPracticeOpen()) {
        return;
    }
    // The top bar stays uncovered by a page.
    if (engine::Input::GetKeyDown("P")) {
        OnPianoButtonClick();
    }
    if (engine::Input::GetKeyDown("I")) {
        OnBtnFingeringClick();
    }
    if (engine::Input::GetKeyDown("N")) {
        OnBtnNamingClick();
    }
    if (engine::Input::GetKeyDown("L")) {
        PressShown(btnListen);
    }
    if (engine::Input::GetKeyDown("D")) {
        OnPracticeButtonClick();
        return;
    }
    if (IsPageOpen()) {
        return;
    }
    if (engine::Input::GetKeyDown("Up")) {
        OnBtnUpClick();
    }
    if (engine::Input::GetKeyDown("Down")) {
        OnBtnDownClick();
    }
    if (engine::Input::GetKeyDown("PageUp")) {
        sceneController->MoveNote(OCTAVE, true);
    }
    if (engine::Input::GetKeyDown("PageDown")) {
        sceneController->MoveNote(-OCTAVE, true);
    }
    if (engine::Input::GetKeyDown("Left")) {
        OnBtnPrevVariantClick();
    }
    if (engine::Input::GetKeyDown("Right")) {
        OnBtnNextVariantClick();
    }
    if (AnyKeyDown({"Space", "Return", "Keypad Enter"})) {
        OnBtnPlayClick();
    }
    // The size buttons sit on the piano.
    if (keyboardController && outputController->IsPianoShown()) {
        if (AnyKeyDown({"=", "+", "Keypad +"})) {
            keyboardController->ResizeKeyboard(true);
        }
        if (AnyKeyDown({"-", "Keypad -"})) {
            keyboardController->ResizeKeyboard(false);
        }
    }
}

bool InputController::IsPageOpen() const {
    const auto open = [](const engine::Ref<engine::SceneObject>& page) {
        return page && page->ActiveSelf();
    };
    return open(outputController->fingeringPage) || open(outputController->namingPage) ||
           IsPracticeOpen();
}

bool InputController::IsPracticeOpen() const {
    return practicePage && practicePage->ActiveSelf();
}

void InputController::ClosePages() {
    CloseFingeringPage();
    CloseNamingPage();
}

void InputController::CloseFingeringPage() {
    outputController->SetIsFingeringPageActive(false);
    outputController->SetFingeringPageActiveState(false);
}

void InputController::CloseNamingPage() {
    outputController->SetIsNamingPageActive(false);
    outputController->SetNamingPageActiveState(false);
    if (engine::SceneObject* page = practicePage.Get()) {
        page->SetActive(false);
    }
}

void InputController::OnBtnPlayClick() {
    AudioController* audio = AudioController::Instance();
    if (!audio || !audio->IsPlaying()) {
        sceneController->PlayCurrentNote();
        return;
    }
    sceneController->tempCoroutine.Stop();
    outputController->SetPlayButtonState(false);
    audio->Stop();
}

void InputController::OnBtnNextVariantClick() {
    sceneController->NextVariant();
}
void InputController::OnBtnPrevVariantClick() {
    sceneController->PrevVariant();
}

void InputController::OnBtnFingeringClick() {
    outputController->SetIsFingeringPageActive(!outputController->IsFingeringPageActive());
    if (outputController->IsNamingPageActive()) {
        outputController->SetIsNamingPageActive(false);
        outputController->SetNamingPageActiveState(false);
    }
    outputController->SetFingeringPageActiveState(outputController->IsFingeringPageActive());
}

void InputController::OnBtnNamingClick() {
    outputController->SetIsNamingPageActive(!outputController->IsNamingPageActive());
    if (outputController->IsFingeringPageActive()) {
        outputController->SetIsFingeringPageActive(false);
        outputController->SetFingeringPageActiveState(false);
    }
    outputController->SetNamingPageActiveState(outputController->IsNamingPageActive());
}

void InputController::OnBtnImgPhotoClick() {
    outputController->ToggleInstrumentDisplaying();
}

void InputController::OnBtnCurrentNoteClick() {
    const auto& page = outputController->namingPage;
    outputController->SetNamingPageActiveState(!(page && page->ActiveSelf()));
}

void InputController::OnBtnNotesTypeClick() {
    const auto& page = outputController->fingeringPage;
    outputController->SetFingeringPageActiveState(!(page && page->ActiveSelf()));
}

void InputController::OnBtnUpClick() {
    sceneController->NextNote(true);
}
void InputController::OnBtnDownClick() {
    sceneController->PrevNote(true);
}
void InputController::OnBtnUpHold() {
    sceneController->NextNote(false);
}
void InputController::OnBtnDownHold() {
    sceneController->PrevNote(false);
}

void InputController::DisableTopBarTriangles() {
    for (const auto* buttons : {&btnNaming, &btnFingering}) {
        for (const auto& button : *buttons) {
            if (engine::SceneObject* triangle =
                    button ? button->GetSceneObject().Child(0) : nullptr) {
                triangle->SetActive(false);
            }
        }
    }
}

void InputController::OnPianoButtonClick() {
    outputController->ShowHidePiano();
}
void InputController::OnPracticeButtonClick() {
    ClosePages();
    if (engine::SceneObject* page = practicePage.Get()) {
        page->SetActive(true);
    }
}
void InputController::OnYoutubeButtonClick() {
    OpenSafeLink("YoutubeLink");
}
void InputController::OnHelpButtonClick() {
    OpenSafeLink("HelpLink");
}
void InputController::OnHelp3dButtonClick() {
    OpenSafeLink("HelpLink3d");
}

bool InputController::OpenSafeLink(const std::string& phrase) {
    const auto link = localization::Localization::GetTranslation(phrase);
    if (!link || link->empty()) {
        engine::Log::Warning("no link for '" + phrase + "' in this language");
        return false;
    }
    if (!engine::WebLink::IsSafe(*link)) {
        engine::Log::Warning("refusing to open '" + phrase +
                             "': only plain http(s) links are opened");
        return false;
    }
    return engine::Application::OpenURL(*link);
}
