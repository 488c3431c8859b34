#pragma once

#include "engine/core/Component.h"

namespace practice {

class PracticeController;

/// The desk keys of the practice page, on the page's object beside its PracticeController: 1–3
/// start the drills on the choice of drill, 1–4 pick the names in "name it" and 0–7 tap the
/// holes in "finger it"; Return (or the keypad's Enter) presses the one step forward that shows
/// (Check, Next or Practise again); H shows the fingering in "play it" and Tab skips its note. A
/// key does what a tap on its button does, and only while that button shows and takes taps; while
/// the rate dialog is up no key acts. While the page is open it takes every key from whatever reads
/// them after it, but Escape and the back key, which belong to the main screen's keys and close the
/// page, and S, the screenshot key.
class PracticeKeys : public engine::Component {
protected:
    void Awake() override;
    void Update() override;

private:
    /// A digit key: 1–3 a drill on the choice of drill, 1–4 a name in "name it", 0–7 a hole of
    /// the chart in "finger it".
    void PressDigit(int digit);
    void PressForward();

    PracticeController* page = nullptr;
};

}  // namespace practice
