#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "packages/rateprompt/RateAnswer.h"
#include "packages/rateprompt/RateBoxSettings.h"
#include "packages/rateprompt/RateBoxStatistics.h"
#include "packages/rateprompt/RateBoxStatisticsFile.h"
#include "packages/rateprompt/RateConditions.h"
#include "packages/rateprompt/RateDialog.h"

namespace rateprompt {

/// The single rate prompt: keeps the statistics on the device, decides whether the dialog may
/// be shown, shows it and carries out the user's answer. Its first use in a process loads the
/// statistics from the file beside the preferences store (memory only when the store has no
/// file) and counts that start once. Main thread only.
class RateBoxPrompt {
public:
    /// Seconds since the epoch.
    using Clock = std::function<std::int64_t()>;
    /// True when the device is online.
    using ConnectionCheck = std::function<bool()>;
    /// Starts the platform's own review flow; true when the platform took the request.
    using PlatformReview = std::function<bool()>;

    /// The process-wide prompt, created on first use.
    static RateBoxPrompt& Instance();

    RateBoxPrompt();
    RateBoxPrompt(const RateBoxPrompt&) = delete;
    RateBoxPrompt& operator=(const RateBoxPrompt&) = delete;

    /// Replaces the wall clock (tests); empty restores it.
    void SetClock(Clock clock);
    /// Replaces the connection check. The default reports no connection: this build has no way
    /// to ask the platform.
    void SetConnectionCheck(ConnectionCheck check);
    /// Installs the platform's review flow; none by default.
    void SetPlatformReview(PlatformReview review);

    /// Takes the scene's settings; every later Show uses them. May be called again (a new scene).
    void Init(RateBoxSettings settings);
    bool IsInitialized() const { return initialized; }
    const RateBoxSettings& Settings() const { return settings; }

    /// The statistics, loaded (and this start counted) on first access.
    const RateBoxStatistics& Statistics();
    /// Counts one of the app's own milestones toward the minimum of custom events.
    void RegisterCustomEvent();

    /// The first condition of the current settings that keeps the dialog away, None when
    /// there is none.
    RateBlock Check();
    /// True when initialised and every condition is met.
    bool ShouldShow() { return initialized && Check() == RateBlock::None; }

    /// Shows the dialog when the conditions are met; otherwise nothing happens. True when the
    /// dialog (or the platform's review flow) is showing afterwards.
    bool Show();
    bool IsShown() const;
    /// Carries out an answer: rate opens the store page (https only) and ends the prompt for
    /// good, postpone starts the cooldown, reject ends the prompt for good. Closes the dialog.
    void Answer(RateAnswer answer);

private:
    void EnsureLoaded();
    void RegisterLaunch();
    void Save();
    std::int64_t Now() const;
    RateDialog* ResolveDialog();
    bool TryPlatformReview();
    void OpenStorePage();
    void LogDecision(RateBlock block);

    Clock clock;
    ConnectionCheck isConnected;
    PlatformReview platformReview;
    RateBoxSettings settings;
    RateBoxStatisticsFile file;
    RateBoxStatistics statistics;
    engine::Ref<RateDialog> openDialog;
    engine::Ref<RateDialog> defaultDialog;
    // Answers arrive through the dialog's buttons, which may outlive this object.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    bool loaded = false;
    bool initialized = false;
    bool showBeforeInitLogged = false;
    bool noConnectionLogged = false;
    bool noPlatformReviewLogged = false;
    bool incompleteDialogLogged = false;
};

}  // namespace rateprompt
