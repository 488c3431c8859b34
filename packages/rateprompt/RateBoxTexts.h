#pragma once

#include <string>

namespace rateprompt {

/// The dialog's five texts, in the order the dialog reads them.
struct RateBoxTexts {
    std::string title;
    std::string message;
    std::string rateButton;
    std::string postponeButton;
    std::string rejectButton;
};

}  // namespace rateprompt
