#include "version3d/HandAnimatorManagerVR.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace Version3D {

void HandAnimatorManagerVR::Start() {
    for (const std::string& name : engine::Input::GetJoystickNames()) {
        engine::Log::Info(name);
    }
    HandStateDriver::Start();
}

void HandAnimatorManagerVR::Update() {
    if (engine::Input::GetButtonUp(changeKey)) {
        // A cycle holds at least state 0, whatever the scene stores.
        currentState = (currentState + 1) % (numberOfAnimations >= 0 ? numberOfAnimations + 1 : 1);
    }
    hold = engine::Input::GetAxis(holdKey) > 0.0f;
    action = engine::Input::GetButton(actionKey);
    Apply(action, hold);
}

void HandAnimatorManagerVR::DumpFields(nlohmann::json& out) const {
    HandStateDriver::DumpFields(out);
    out["action"] = action;
    out["hold"] = hold;
}

}  // namespace Version3D
