#include "version3d/Manager3dVersion.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Version3D {

void Manager3dVersion::OnEnable() {
    if (Is3D) {
        // The 3D instrument and its cameras are not part of this build.
        engine::Log::Warning("the 3D version is not available in this build; showing the 2D one");
    }
    if (engine::SceneObject* topBar3d = engine::SceneObject::Find("TopBar 3D")) {
        topBar3d->SetActive(false);
    }
}

void Manager3dVersion::DumpFields(nlohmann::json& out) const { out["Is3D"] = Is3D; }

}  // namespace Version3D
