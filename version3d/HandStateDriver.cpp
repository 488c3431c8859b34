#include "version3d/HandStateDriver.h"

#include <nlohmann/json.hpp>

#include "engine/render/Animator.h"

namespace Version3D {

void HandStateDriver::Start() {
    handAnimator = GetComponent<engine::Animator>();
}

void HandStateDriver::Apply(bool action, bool hold) {
    engine::Animator* animator = handAnimator.Get();
    if (currentState != lastState) {
        lastState = currentState;
        if (animator) {
            animator->SetInteger("State", currentState);
        }
        TurnOnState(currentState);
    }
    if (animator) {
        animator->SetBool("Action", action);
        animator->SetBool("Hold", hold);
    }
}

void HandStateDriver::TurnOnState(int stateNumber) {
    StateModel::TurnOnState(stateModels, stateNumber);
}

void HandStateDriver::DumpFields(nlohmann::json& out) const {
    out["currentState"] = currentState;
}

}  // namespace Version3D
