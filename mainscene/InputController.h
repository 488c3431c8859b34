#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "mainscene/LongPressButton.h"

class MainSceneController;
class OutputController;
class KeyboardController;

/// Turns the main screen's buttons into calls on the controller and the view, and reads the keys
/// every frame: the back key (Escape) closes the rate dialog or an open page and otherwise leaves
/// the app, the S key saves a screenshot ("test.png"), and the desktop keys (arrows, Space,
/// Return, Page Up / Down, P, I, N, L, D, + and −) do what the buttons they stand for do. A key
/// whose button lies under an open page or the rate dialog does nothing, as a tap on it would.
class InputController : public engine::Component {
public:
    std::vector<engine::Ref<engine::Button>> btnNaming;
    engine::Ref<engine::Button> btnCurrentNote;
    std::vector<engine::Ref<engine::Button>> btnFingering;
    std::vector<engine::Ref<engine::Button>> btnYouTube;
    engine::Ref<engine::Button> btnHelp;
    engine::Ref<engine::Button> btnHelp3d;
    std::vector<engine::Ref<engine::Button>> btnPiano;
    engine::Ref<engine::Button> btnImgPhoto;
    engine::Ref<engine::Button> btnFlute;
    engine::Ref<engine::Button> btnPlay;
    engine::Ref<engine::Button> btnPlayStaff;
    engine::Ref<engine::Button> btnNotesType;
    engine::Ref<engine::Button> btnHideNamingPage;
    engine::Ref<engine::Button> btnHideFingeringPage;
    engine::Ref<LongPressButton> btnUp;
    engine::Ref<LongPressButton> btnDown;
    engine::Ref<engine::Button> btnNextVariant;
    engine::Ref<engine::Button> btnPrevVariant;
    /// The dimmed backdrops of the two pages; a tap on one closes the open page.
    std::vector<engine::Ref<engine::Button>> btnPageBackdrops;
    /// The practice buttons of both top bars, and the page they open over the whole screen
    /// (shown and hidden by activation; it closes itself from its own buttons).
    std::vector<engine::Ref<engine::Button>> btnPractice;
    engine::Ref<engine::SceneObject> practicePage;
    /// The listen buttons of both top bars; the L key presses the one shown.
    std::vector<engine::Ref<engine::Button>> btnListen;

    /// Play, or stop what sounds.
    void OnBtnPlayClick();
    /// Hides the triangle (first child) of every naming and instrument button of the top bars.
    void DisableTopBarTriangles();
    void OnYoutubeButtonClick();
    void OnHelpButtonClick();
    void OnHelp3dButtonClick();
    void OnPianoButtonClick();
    /// Opens the practice page, closing the drop-down pages first.
    void OnPracticeButtonClick();

    /// Opens a link from the phrase table when engine::WebLink finds it a plain web address;
    /// anything else is refused with a warning, so a phrase table can never start a program.
    static bool OpenSafeLink(const std::string& phrase);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void InitializeButtons();
    /// Escape / the back key: closes what is open, else leaves the app. Returns at once.
    void OnBackKey();
    /// The keys that stand for buttons; only those whose button is not covered act.
    void ReadDesktopKeys();
    /// Hides both pages and clears both page flags.
    void ClosePages();
    /// Hides the page and clears its flag.
    void CloseFingeringPage();
    void CloseNamingPage();
    bool IsPageOpen() const;
    bool IsPracticeOpen() const;
    void OnBtnNextVariantClick();
    void OnBtnPrevVariantClick();
    void OnBtnFingeringClick();
    void OnBtnNamingClick();
    void OnBtnImgPhotoClick();
    void OnBtnCurrentNoteClick();
    void OnBtnNotesTypeClick();
    void OnBtnUpClick();
    void OnBtnDownClick();
    void OnBtnUpHold();
    void OnBtnDownHold();

    MainSceneController* sceneController = nullptr;
    OutputController* outputController = nullptr;
    KeyboardController* keyboardController = nullptr;
    struct Subscription {
        engine::Ref<LongPressButton> button;
        bool click = false;
        int id = 0;
    };
    std::vector<Subscription> longPressSubscriptions;
};
