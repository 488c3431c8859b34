#pragma once

namespace ads {

/// Where a banner view stands on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

}  // namespace ads
