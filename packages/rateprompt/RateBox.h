#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "packages/rateprompt/RateBoxSettings.h"

namespace rateprompt {

class RateBoxPrompt;

/// The rate prompt's settings as placed in a scene: the dialog's texts, when it may be shown,
/// the store identifiers and the dialog to use. Init hands them to the prompt.
class RateBox : public engine::Component {
public:
    /// The package's own English texts: the scene's defaults.
    static RateBoxTexts DefaultTexts();

    std::string title = DefaultTexts().title;
    std::string message = DefaultTexts().message;
    std::string rateButton = DefaultTexts().rateButton;
    std::string postponeButton = DefaultTexts().postponeButton;
    std::string rejectButton = DefaultTexts().rejectButton;

    /// Starts of the app, counted this one included.
    int minSessions = 3;
    int minCustomEvents = 0;
    /// Delays in hours; the prompt works in whole seconds, rounded up.
    double delayAfterInstallHours = 48.0;
    double delayAfterLaunchHours = 0.0;
    double postponeCooldownHours = 24.0;
    bool requiresInternet = true;

    /// "org.example.app"; the store page is made from it and only ever as an https link.
    std::string androidPackageId;
    /// Digits only.
    std::string iosAppId;
    bool usePlatformDialog = false;
    /// An object carrying a RateDialog; empty: the package's own dialog.
    engine::Ref<engine::SceneObject> customDialog;

    bool debugAlwaysShow = false;
    bool debugLogDecisions = false;

    /// The active component in the loaded scenes, or null.
    static RateBox* Find();

    /// Replaces the five texts. An absent or empty text keeps the component's own, with an
    /// error line: a dialog with a blank button is worse than one in the scene's language.
    void SetTexts(const std::optional<std::string>& titleText,
                  const std::optional<std::string>& messageText,
                  const std::optional<std::string>& rateButtonText,
                  const std::optional<std::string>& postponeButtonText,
                  const std::optional<std::string>& rejectButtonText);

    /// The prompt's settings from the component. An empty text becomes the package's English
    /// one, with an error line; a malformed store identifier gives no link, with an error line.
    RateBoxSettings BuildSettings() const;
    /// Hands BuildSettings() to RateBoxPrompt::Instance() (or to `prompt`).
    void Init();
    void Init(RateBoxPrompt& prompt);

    /// Hours to whole seconds, rounded up (a hair above a whole second counts as that second);
    /// negative or not a number gives 0, and the result is capped at 100 years.
    static std::int64_t HoursToSeconds(double hours);

    void DumpFields(nlohmann::json& out) const override;

private:
    RateBoxTexts Texts() const;
    std::string MakeStoreLink() const;
};

}  // namespace rateprompt
