#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "packages/rateprompt/RateBoxConditions.h"
#include "packages/rateprompt/RateBoxTexts.h"
#include "packages/rateprompt/RateDialog.h"

namespace rateprompt {

/// Switches for trying the prompt out; both off in a shipped scene.
struct RateBoxDebug {
    /// Shows the dialog on every request, whatever the conditions and earlier answers say.
    bool alwaysShow = false;
    /// Writes each show decision and its reason to the log.
    bool logDecisions = false;
};

/// Everything the prompt needs from the scene, handed over by RateBox::Init.
struct RateBoxSettings {
    RateBoxTexts texts;
    RateBoxConditions conditions;
    /// The store page opened by the rate answer; only an https link is ever opened.
    std::string storeLink;
    /// Ask the platform's own review dialog first; the package's dialog serves where there is
    /// none.
    bool usePlatformDialog = false;
    /// The dialog to show; without one the package builds a plain dialog of its own.
    engine::Ref<RateDialog> customDialog;
    RateBoxDebug debug;
};

}  // namespace rateprompt
