#include "practice/PracticeKeys.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "packages/rateprompt/RateBoxPrompt.h"
#include "practice/PracticeController.h"

namespace practice {

namespace {
/// The digits on the top row and on the keypad, 1 to 4.
constexpr int DIGIT_COUNT = 4;

/// Presses `button` as a tap would reach it: shown and taking taps. Returns whether it did.
bool Press(const engine::Ref<engine::Button>& button) {
    engine::Button* target = button.Get();
    if (!target || !target->interactable || !target->IsActiveAndEnabled()) {
        return false;
    }
    target->onClick.Invoke();
    return true;
}

bool DigitDown(int digit) {
    const std::string name = std::to_string(digit);
    return engine::Input::GetKeyDown(name) || engine::Input::GetKeyDown("Keypad " + name);
}
}  // namespace

void PracticeKeys::Awake() {
    page = GetComponent<PracticeController>();
}

void PracticeKeys::Update() {
    if (!page || rateprompt::RateBoxPrompt::Instance().IsShown()) {
        return;
    }
    for (int digit = 1; digit <= DIGIT_COUNT; ++digit) {
        if (DigitDown(digit)) {
            PressDigit(digit);
        }
    }
    if (engine::Input::GetKeyDown("Return") || engine::Input::GetKeyDown("Keypad Enter")) {
        PressForward();
    }
    if (engine::Input::GetKeyDown("H")) {
        Press(page->btnShowFingering);
    }
}

void PracticeKeys::PressDigit(int digit) {
    // The choice of drill and the question never show together.
    const engine::Ref<engine::Button>* drills[] = {&page->btnFingerIt, &page->btnNameIt,
                                                   &page->btnPlayIt};
    const int index = digit - 1;
    if (index < static_cast<int>(std::size(drills)) && Press(*drills[index])) {
        return;
    }
    if (index < static_cast<int>(page->btnAnswers.size())) {
        Press(page->btnAnswers[index]);
    }
}

void PracticeKeys::PressForward() {
    // Check hides as it shows Next: one step per key.
    if (!Press(page->btnPracticeCheck) && !Press(page->btnPracticeNext)) {
        Press(page->btnPracticeAgain);
    }
}

}  // namespace practice
