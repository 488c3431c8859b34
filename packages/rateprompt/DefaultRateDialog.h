#pragma once

namespace rateprompt {

class RateDialog;

/// The package's own plain dialog, for scenes that bring none: a canvas of its own above the
/// others with a dimmed backdrop, a card, the title, the message and three buttons named
/// "BtnRate", "BtnPostpone" and "BtnReject".
class DefaultRateDialog {
public:
    /// Sorting order of the dialog's canvas: above the app's own canvases.
    static constexpr int SORTING_ORDER = 1000;

    /// Builds the dialog, hidden, in the active scene (it goes with that scene).
    static RateDialog* Build();
};

}  // namespace rateprompt
