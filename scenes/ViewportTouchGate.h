#pragma once

#include "engine/core/Component.h"

namespace scenes {

/// Lets the TouchCamera on this object follow only gestures that begin on its own picture: an
/// inset camera then stays put while the fingers work elsewhere on the screen. Add it before
/// the TouchCamera, so that it decides first in every frame. For a desktop mouse, the wheel
/// over the picture zooms it the way a pinch there would.
class ViewportTouchGate : public engine::Component {
public:
    /// The share of the view a wheel notch away keeps (fingers spread by about a tenth).
    static constexpr float WHEEL_NOTCH_SCALE = 0.9f;

protected:
    void Update() override;
};

}  // namespace scenes
