#include "version3d/StateModel.h"

namespace Version3D {

void StateModel::TurnOnState(const std::vector<StateModel>& stateModels, int stateNumber) {
    for (const StateModel& model : stateModels) {
        engine::SceneObject* object = model.go.Get();
        const bool wanted = model.stateNumber == stateNumber;
        if (object && object->ActiveSelf() != wanted) {
            object->SetActive(wanted);
        }
    }
}

}  // namespace Version3D
