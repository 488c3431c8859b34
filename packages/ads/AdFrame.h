#pragma once

namespace ads {

/// A banner's rectangle on the screen, in the units the screen was given in, y down.
struct AdFrame {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

}  // namespace ads
