#include "packages/rateprompt/RateDialog.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"

namespace rateprompt {

namespace {
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) {
        label->text = text;
    }
}
}  // namespace

bool RateDialog::IsComplete() const {
    return rateButton && postponeButton && rejectButton;
}

void RateDialog::Open(const RateBoxTexts& texts, AnswerHandler onAnswer) {
    SetText(title, texts.title);
    SetText(message, texts.message);
    SetText(rateLabel, texts.rateButton);
    SetText(postponeLabel, texts.postponeButton);
    SetText(rejectLabel, texts.rejectButton);
    Unwire();
    handler = std::move(onAnswer);
    Wire(rateButton, RateAnswer::Rate);
    Wire(postponeButton, RateAnswer::Postpone);
    Wire(rejectButton, RateAnswer::Reject);
    GetSceneObject().SetAsLastSibling();
    GetSceneObject().SetActive(true);
}

void RateDialog::Close() {
    Unwire();
    handler = nullptr;
    GetSceneObject().SetActive(false);
}

bool RateDialog::IsOpen() const {
    return GetSceneObject().ActiveInHierarchy();
}

void RateDialog::Wire(const engine::Ref<engine::Button>& button, RateAnswer answer) {
    if (!button) {
        return;
    }
    // Weak: a button kept elsewhere may outlive the dialog.
    const engine::Ref<RateDialog> self(this);
    const int listener = button->onClick.AddListener([self, answer]() {
        RateDialog* dialog = self.Get();
        if (!dialog) {
            return;
        }
        // Copied first: closing clears the handler, and the handler may reopen the dialog.
        AnswerHandler answered = dialog->handler;
        dialog->Close();
        if (answered) {
            answered(answer);
        }
    });
    wirings.push_back({button, listener});
}

void RateDialog::Unwire() {
    for (const Wiring& wiring : wirings) {
        if (wiring.button) {
            wiring.button->onClick.RemoveListener(wiring.listener);
        }
    }
    wirings.clear();
}

void RateDialog::DumpFields(nlohmann::json& out) const {
    out["open"] = IsOpen();
}

}  // namespace rateprompt
