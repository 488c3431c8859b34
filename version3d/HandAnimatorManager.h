#pragma once

#include "version3d/HandStateDriver.h"

namespace Version3D {

/// Picks the hand state with the keys back-quote (0), 1 to 9, 0 (10) and I (100); "Action" and
/// "Hold" follow the first and second mouse buttons (the first finger, with the mouse simulated
/// from touches).
class HandAnimatorManager : public HandStateDriver {
protected:
    void Update() override;
};

}  // namespace Version3D
