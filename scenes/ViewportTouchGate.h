#pragma once

#include "engine/core/Component.h"

namespace scenes {

/// Lets the TouchCamera on this object follow only gestures that begin on its own picture: an
/// inset camera then stays put while the fingers work elsewhere on the screen. Add it before
/// the TouchCamera, so that it decides first in every frame.
class ViewportTouchGate : public engine::Component {
protected:
    void Update() override;
};

}  // namespace scenes
