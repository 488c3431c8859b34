#pragma once

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace MainScene {

/// Scales `rect` so that its vertical scale becomes `scale`, keeping its proportions; a change
/// within rounding is left alone, so an element already at its scale is not marked changed.
inline void SetUniformScale(engine::RectTransform& rect, float scale) {
    constexpr float RELATIVE_TOLERANCE = 1e-6f;
    const float ratio = scale / rect.localScale.y;
    if (std::abs(ratio - 1.0f) > RELATIVE_TOLERANCE) {
        rect.localScale *= ratio;
    }
}

}  // namespace MainScene
