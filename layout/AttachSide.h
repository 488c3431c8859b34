#pragma once

namespace UI {

/// The side of its target an attached element sits on.
enum class AttachSide { Right = 0 };

}  // namespace UI
