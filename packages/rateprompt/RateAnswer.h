#pragma once

namespace rateprompt {

/// The user's answer to the dialog.
enum class RateAnswer { Rate, Postpone, Reject };

}  // namespace rateprompt
