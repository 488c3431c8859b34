#include "version3d/Manager3dVersion.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"

namespace Version3D {

namespace {
void Hide(const char* name) {
    if (engine::SceneObject* object = engine::SceneObject::Find(name)) {
        object->SetActive(false);
    } else {
        engine::Log::Warning(std::string("no active scene object '") + name + "' to hide");
    }
}
}  // namespace

void Manager3dVersion::OnEnable() {
    if (!Is3D) {
        Hide("TopBar 3D");
        return;
    }
    engine::SceneObject* instrument = engine::Templates::Instantiate(INSTRUMENT_TEMPLATE);
    if (!instrument) {
        // Without the 3D content the 2D screen is the one that works.
        engine::Log::Warning("the 3D instrument is missing; showing the 2D version");
        Hide("TopBar 3D");
        return;
    }
    instrument->GetTransform().localScale = glm::vec3(1.0f);
    instrument->GetTransform().SetPosition(glm::vec3(0.0f));
    instrument->SetActive(true);
    Hide("TopBar 2D");
}

void Manager3dVersion::DumpFields(nlohmann::json& out) const {
    out["Is3D"] = Is3D;
}

}  // namespace Version3D
