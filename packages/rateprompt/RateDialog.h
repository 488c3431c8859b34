#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "packages/rateprompt/RateAnswer.h"
#include "packages/rateprompt/RateBoxTexts.h"

namespace rateprompt {

/// The dialog's parts, on the object that is shown and hidden as a whole. Whoever builds the
/// dialog's look fills the references; the prompt writes the texts and listens to the three
/// buttons while the dialog is open. The object starts hidden.
class RateDialog : public engine::Component {
public:
    using AnswerHandler = std::function<void(RateAnswer)>;

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::Text> rateLabel;
    engine::Ref<engine::Text> postponeLabel;
    engine::Ref<engine::Text> rejectLabel;
    engine::Ref<engine::Button> rateButton;
    engine::Ref<engine::Button> postponeButton;
    engine::Ref<engine::Button> rejectButton;

    /// True when the three buttons are there: without them the user could not answer.
    bool IsComplete() const;

    /// Writes the texts, wires the buttons to `onAnswer` (replacing an earlier handler) and
    /// shows the dialog above its siblings. A button answers once, then the dialog closes
    /// before the handler runs.
    void Open(const RateBoxTexts& texts, AnswerHandler onAnswer);
    /// Hides the dialog and unwires the buttons.
    void Close();
    bool IsOpen() const;

    void DumpFields(nlohmann::json& out) const override;

private:
    struct Wiring {
        engine::Ref<engine::Button> button;
        int listener = 0;
    };

    void Unwire();
    void Wire(const engine::Ref<engine::Button>& button, RateAnswer answer);

    AnswerHandler handler;
    std::vector<Wiring> wirings;
};

}  // namespace rateprompt
