#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Version3D {

/// A display aid of one hand state: `go` is shown while state `stateNumber` is current and
/// hidden otherwise. Several entries may share a number.
struct StateModel {
    int stateNumber = 0;
    engine::Ref<engine::SceneObject> go;

    /// Shows the object of every entry numbered `stateNumber` and hides the others; an object
    /// already in the wanted state is not touched.
    static void TurnOnState(const std::vector<StateModel>& stateModels, int stateNumber);
};

}  // namespace Version3D
