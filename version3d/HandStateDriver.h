#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "version3d/StateModel.h"

namespace engine {
class Animator;
}

namespace Version3D {

/// What the two hand-state components share: a numbered hand state handed to the animator on
/// the same object as "State" (only when it changes, showing that state's objects) and the
/// gesture flags "Action" and "Hold" (every frame).
class HandStateDriver : public engine::Component {
public:
    std::vector<StateModel> stateModels;
    /// The chosen hand state.
    int currentState = 100;

    void DumpFields(nlohmann::json& out) const override;

protected:
    void Start() override;
    /// Passes a changed `currentState` on, then the two flags.
    void Apply(bool action, bool hold);

    engine::Ref<engine::Animator> handAnimator;

private:
    void TurnOnState(int stateNumber);

    int lastState = -1;
};

}  // namespace Version3D
