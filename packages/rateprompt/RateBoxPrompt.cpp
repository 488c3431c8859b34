#include "packages/rateprompt/RateBoxPrompt.h"

#include <chrono>
#include <climits>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/WebLink.h"
#include "packages/rateprompt/DefaultRateDialog.h"
#include "packages/rateprompt/StoreLink.h"

namespace rateprompt {

namespace {
std::int64_t WallClock() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}
}  // namespace

RateBoxPrompt& RateBoxPrompt::Instance() {
    static RateBoxPrompt prompt;
    return prompt;
}

RateBoxPrompt::RateBoxPrompt() : clock(WallClock) {}

void RateBoxPrompt::SetClock(Clock value) {
    clock = value ? std::move(value) : Clock(WallClock);
}

void RateBoxPrompt::SetConnectionCheck(ConnectionCheck check) {
    isConnected = std::move(check);
}

void RateBoxPrompt::SetPlatformReview(PlatformReview review) {
    platformReview = std::move(review);
}

void RateBoxPrompt::Init(RateBoxSettings value) {
    EnsureLoaded();
    if (openDialog && openDialog != value.customDialog) {
        openDialog->Close();
    }
    settings = std::move(value);
    initialized = true;
}

const RateBoxStatistics& RateBoxPrompt::Statistics() {
    EnsureLoaded();
    return statistics;
}

void RateBoxPrompt::RegisterCustomEvent() {
    EnsureLoaded();
    if (statistics.customEventCount < INT_MAX) {
        ++statistics.customEventCount;
    }
    Save();
}

RateBlock RateBoxPrompt::Check() {
    EnsureLoaded();
    return RateConditions::Check(settings.conditions, statistics, Now(), isConnected);
}

bool RateBoxPrompt::Show() {
    if (!initialized) {
        if (!showBeforeInitLogged) {
            engine::Log::Warning("rate prompt: Show before Init; nothing shown");
            showBeforeInitLogged = true;
        }
        return false;
    }
    if (IsShown()) {
        return true;
    }
    const RateBlock block = settings.debug.alwaysShow ? RateBlock::None : Check();
    LogDecision(block);
    if (block != RateBlock::None) {
        return false;
    }
    if (settings.usePlatformDialog && TryPlatformReview()) {
        return true;
    }
    RateDialog* dialog = ResolveDialog();
    if (!dialog) {
        engine::Log::Error("rate prompt: no dialog could be built; nothing shown");
        return false;
    }
    std::weak_ptr<bool> token = alive;
    dialog->Open(settings.texts, [this, token](RateAnswer answer) {
        if (!token.expired()) {
            Answer(answer);
        }
    });
    openDialog = dialog;
    return true;
}

bool RateBoxPrompt::IsShown() const {
    return openDialog && openDialog->IsOpen();
}

void RateBoxPrompt::Answer(RateAnswer answer) {
    EnsureLoaded();
    if (RateDialog* dialog = openDialog.Get(); dialog && dialog->IsOpen()) {
        dialog->Close();
    }
    openDialog.Reset();
    switch (answer) {
        case RateAnswer::Rate:
            OpenStorePage();
            statistics.rated = true;
            break;
        case RateAnswer::Postpone:
            statistics.postponedAt = Now();
            break;
        case RateAnswer::Reject:
            statistics.rejected = true;
            break;
    }
    Save();
}

void RateBoxPrompt::EnsureLoaded() {
    if (loaded) {
        return;
    }
    loaded = true;
    file = RateBoxStatisticsFile(RateBoxStatisticsFile::BesidePreferences());
    statistics = file.Load();
    RegisterLaunch();
}

void RateBoxPrompt::RegisterLaunch() {
    const std::int64_t now = Now();
    // Times ahead of the clock (it was turned back) would hold the dialog off until that date.
    if (statistics.launchCount == 0 || statistics.firstLaunchTime > now) {
        statistics.firstLaunchTime = now;
    }
    if (statistics.postponedAt && *statistics.postponedAt > now) {
        statistics.postponedAt = now;
    }
    if (statistics.launchCount < INT_MAX) {
        ++statistics.launchCount;
    }
    statistics.lastLaunchTime = now;
    Save();
}

void RateBoxPrompt::Save() {
    file.Save(statistics);
}

std::int64_t RateBoxPrompt::Now() const {
    return clock();
}

RateDialog* RateBoxPrompt::ResolveDialog() {
    if (RateDialog* custom = settings.customDialog.Get()) {
        if (custom->IsComplete()) {
            return custom;
        }
        if (!incompleteDialogLogged) {
            engine::Log::Error("rate prompt: the custom dialog on '" + custom->Name() +
                               "' lacks its buttons; the package's own dialog is used");
            incompleteDialogLogged = true;
        }
    }
    if (!defaultDialog) {
        defaultDialog = DefaultRateDialog::Build();
    }
    return defaultDialog.Get();
}

bool RateBoxPrompt::TryPlatformReview() {
    if (platformReview) {
        if (platformReview()) {
            // The platform decides on its own whether and how often to ask; do not ask again.
            statistics.rated = true;
            Save();
            return true;
        }
        return false;
    }
    if (!noPlatformReviewLogged) {
        engine::Log::Info("rate prompt: " + engine::Application::Platform() +
                          " has no review dialog of its own; the app's dialog is used");
        noPlatformReviewLogged = true;
    }
    return false;
}

void RateBoxPrompt::OpenStorePage() {
    const std::string& link = settings.storeLink;
    if (!engine::WebLink::IsSafe(link, engine::WebLink::Schemes::HttpsOnly)) {
        engine::Log::Warning("rate prompt: no https store link" +
                             (link.empty() ? std::string() : " ('" + link + "')") +
                             "; nothing opened");
        return;
    }
    if (!engine::Application::OpenURL(link)) {
        engine::Log::Warning("rate prompt: the store page '" + link + "' could not be opened");
    }
}

void RateBoxPrompt::LogDecision(RateBlock block) {
    if (settings.debug.logDecisions) {
        engine::Log::Info(
            std::string("rate prompt: ") + (block == RateBlock::None ? "shown" : "not shown") +
            " (" +
            (settings.debug.alwaysShow ? "debug: always show" : RateConditions::Describe(block)) +
            ")");
    }
    if (block == RateBlock::NoConnection && !noConnectionLogged) {
        engine::Log::Info(
            "rate prompt: not shown because it requires an internet connection and none is "
            "available");
        noConnectionLogged = true;
    }
}

}  // namespace rateprompt
