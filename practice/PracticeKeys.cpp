#include "practice/PracticeKeys.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "packages/rateprompt/RateBoxPrompt.h"
#include "practice/PracticeController.h"

namespace practice {

namespace {
/// The digits on the top row and on the keypad, 0 to 9.
constexpr int DIGIT_COUNT = 10;

/// Presses `button` as a tap would reach it. Returns whether it did.
bool Press(const engine::Ref<engine::Button>& button) {
    return button && button->Press();
}

/// Whether either key went down in this frame.
bool Down(const std::string& key, const std::string& otherKey = {}) {
    return engine::Input::GetKeyDown(key) ||
           (!otherKey.empty() && engine::Input::GetKeyDown(otherKey));
}
}  // namespace

void PracticeKeys::Awake() {
    page = GetComponent<PracticeController>();
}

void PracticeKeys::Update() {
    if (!page) {
        return;
    }
    bool digits[DIGIT_COUNT] = {};
    for (int i = 0; i < DIGIT_COUNT; ++i) {
        const std::string digit = std::to_string(i);
        digits[i] = Down(digit, "Keypad " + digit);
    }
    const bool forward = Down("Return", "Keypad Enter");
    const bool hint = Down("H");
    const bool skip = Down("Tab");
    // The page covers the screen: nothing under it (the 3D hands' state keys, the main screen's
    // keys) acts on a key while it is open. The back keys close it; S still takes a screenshot.
    engine::Input::UseKeysBut({"Escape", "AC Back", "S"});
    // The dialog takes every key but the back key, as it takes every tap.
    if (rateprompt::RateBoxPrompt::Instance().IsShown()) {
        return;
    }
    for (int i = 0; i < DIGIT_COUNT; ++i) {
        if (digits[i]) {
            PressDigit(i);
        }
    }
    if (forward) {
        PressForward();
    }
    if (hint) {
        Press(page->btnShowFingering);
    }
    if (skip) {
        Press(page->btnPracticeSkip);
    }
}

void PracticeKeys::PressDigit(int digit) {
    // The choice of drill, the names and the chart to finger never show together.
    const engine::Ref<engine::Button>* drills[] = {&page->btnFingerIt, &page->btnNameIt,
                                                   &page->btnPlayIt};
    const int choice = digit - 1;
    if (choice >= 0 && choice < static_cast<int>(std::size(drills)) && Press(*drills[choice])) {
        return;
    }
    if (choice >= 0 && choice < static_cast<int>(page->btnAnswers.size()) &&
        Press(page->btnAnswers[choice])) {
        return;
    }
    // Holes are numbered as the chart numbers them: 0 the thumb hole, then 1 to 7 downwards.
    if (digit < static_cast<int>(page->holeButtons.size())) {
        Press(page->holeButtons[digit]);
    }
}

void PracticeKeys::PressForward() {
    // Check hides as it shows Next: one step per key.
    if (!Press(page->btnPracticeCheck) && !Press(page->btnPracticeNext)) {
        Press(page->btnPracticeAgain);
    }
}

}  // namespace practice
