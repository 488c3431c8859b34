#pragma once

#include <string>

#include "version3d/HandStateDriver.h"

namespace Version3D {

/// The game-controller form of HandAnimatorManager: each release of `changeKey` steps to the
/// next hand state (0 to numberOfAnimations, wrapping), `actionKey` held sets "Action" and a
/// positive `holdKey` axis sets "Hold". Lists the connected controllers in the log at start.
class HandAnimatorManagerVR : public HandStateDriver {
public:
    bool action = false;
    bool hold = false;
    std::string changeKey = "joystick button 9";
    std::string actionKey = "joystick button 15";
    std::string holdKey = "Axis 12";
    int numberOfAnimations = 8;

    void DumpFields(nlohmann::json& out) const override;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Version3D
