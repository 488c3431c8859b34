#pragma once

#include "engine/core/Component.h"

namespace practice {

class PracticeController;

/// The desk keys of the practice page, on the page's object beside its PracticeController: 1–3
/// start the drills on the choice of drill and 1–4 pick the names in "name it"; Return (or the
/// keypad's Enter) presses the one step forward that shows (Check, Next or Practise again); H
/// shows the fingering in "play it" and Tab skips its note. A key does what a tap on its button
/// does, and only while that button shows and takes taps; while the rate dialog is up no key acts.
/// While the page is open it takes every key from whatever reads them after it, but Escape and the
/// back key, which belong to the main screen's keys and close the page, and S, the screenshot key.
class PracticeKeys : public engine::Component {
protected:
    void Awake() override;
    void Update() override;

private:
    /// The digit key `index` + 1: a drill on the choice of drill, a name in "name it".
    void PressChoice(int index);
    void PressForward();

    PracticeController* page = nullptr;
};

}  // namespace practice
