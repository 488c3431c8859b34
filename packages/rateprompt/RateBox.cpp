#include "packages/rateprompt/RateBox.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "packages/rateprompt/RateBoxPrompt.h"
#include "packages/rateprompt/StoreLink.h"

namespace rateprompt {

namespace {

constexpr double SECONDS_PER_HOUR = 3600.0;
constexpr double MAX_SECONDS = 100.0 * 366.0 * 24.0 * SECONDS_PER_HOUR;
// Hours such as 0.1 do not multiply to an exact 360.0; that noise must not add a second.
constexpr double RELATIVE_NOISE = 1e-9;

void Replace(std::string& target, const std::optional<std::string>& text, const char* what) {
    if (text && !text->empty()) {
        target = *text;
        return;
    }
    engine::Log::Error(std::string("RateBox: no ") + what + " text given; keeping '" + target +
                       "'");
}

std::string OrDefault(const std::string& text, const std::string& fallback, const char* what) {
    if (!text.empty()) {
        return text;
    }
    engine::Log::Error(std::string("RateBox: the ") + what + " text is empty; using '" + fallback +
                       "'");
    return fallback;
}

}  // namespace

RateBoxTexts RateBox::DefaultTexts() {
    return {"Rate this app",
            "If you enjoy this app, please take a moment to rate it. Thank you for your support!",
            "Rate now", "Later", "No, thanks"};
}

RateBox* RateBox::Find() {
    return engine::SceneManager::FindObjectOfType<RateBox>();
}

void RateBox::SetTexts(const std::optional<std::string>& titleText,
                       const std::optional<std::string>& messageText,
                       const std::optional<std::string>& rateButtonText,
                       const std::optional<std::string>& postponeButtonText,
                       const std::optional<std::string>& rejectButtonText) {
    Replace(title, titleText, "title");
    Replace(message, messageText, "message");
    Replace(rateButton, rateButtonText, "rate button");
    Replace(postponeButton, postponeButtonText, "postpone button");
    Replace(rejectButton, rejectButtonText, "reject button");
}

RateBoxTexts RateBox::Texts() const {
    const RateBoxTexts fallback = DefaultTexts();
    return {OrDefault(title, fallback.title, "title"),
            OrDefault(message, fallback.message, "message"),
            OrDefault(rateButton, fallback.rateButton, "rate button"),
            OrDefault(postponeButton, fallback.postponeButton, "postpone button"),
            OrDefault(rejectButton, fallback.rejectButton, "reject button")};
}

std::string RateBox::MakeStoreLink() const {
    if (!androidPackageId.empty() && !StoreLink::IsAndroidPackageId(androidPackageId)) {
        engine::Log::Error("RateBox: '" + androidPackageId + "' is not an Android package id");
    }
    if (!iosAppId.empty() && !StoreLink::IsIosAppId(iosAppId)) {
        engine::Log::Error("RateBox: '" + iosAppId + "' is not an iOS app id");
    }
    return StoreLink::ForPlatform(engine::Application::Platform(), androidPackageId, iosAppId);
}

RateBoxSettings RateBox::BuildSettings() const {
    RateBoxSettings settings;
    settings.texts = Texts();
    settings.conditions.minSessions = std::max(minSessions, 0);
    settings.conditions.minCustomEvents = std::max(minCustomEvents, 0);
    settings.conditions.delayAfterInstallSeconds = HoursToSeconds(delayAfterInstallHours);
    settings.conditions.delayAfterLaunchSeconds = HoursToSeconds(delayAfterLaunchHours);
    settings.conditions.postponeCooldownSeconds = HoursToSeconds(postponeCooldownHours);
    settings.conditions.requiresInternet = requiresInternet;
    settings.storeLink = MakeStoreLink();
    settings.usePlatformDialog = usePlatformDialog;
    if (engine::SceneObject* dialogObject = customDialog.Get()) {
        settings.customDialog = dialogObject->GetComponent<RateDialog>();
        if (!settings.customDialog) {
            engine::Log::Error("RateBox: the custom dialog '" + dialogObject->Name() +
                               "' has no RateDialog; the package's own dialog is used");
        }
    }
    settings.debug.alwaysShow = debugAlwaysShow;
    settings.debug.logDecisions = debugLogDecisions;
    return settings;
}

void RateBox::Init() {
    Init(RateBoxPrompt::Instance());
}

void RateBox::Init(RateBoxPrompt& prompt) {
    prompt.Init(BuildSettings());
}

std::int64_t RateBox::HoursToSeconds(double hours) {
    if (!(hours > 0.0)) {
        return 0;
    }
    const double seconds = std::min(hours * SECONDS_PER_HOUR, MAX_SECONDS);
    const double nearest = std::round(seconds);
    const double whole =
        std::abs(seconds - nearest) <= seconds * RELATIVE_NOISE ? nearest : std::ceil(seconds);
    return static_cast<std::int64_t>(whole);
}

void RateBox::DumpFields(nlohmann::json& out) const {
    out["title"] = title;
    out["message"] = message;
    out["rateButton"] = rateButton;
    out["postponeButton"] = postponeButton;
    out["rejectButton"] = rejectButton;
    out["minSessions"] = minSessions;
    out["minCustomEvents"] = minCustomEvents;
    out["delayAfterInstallHours"] = delayAfterInstallHours;
    out["delayAfterLaunchHours"] = delayAfterLaunchHours;
    out["postponeCooldownHours"] = postponeCooldownHours;
    out["requiresInternet"] = requiresInternet;
}

}  // namespace rateprompt
