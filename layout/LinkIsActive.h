#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace UI {

/// Makes another object follow this object's activity: whenever this component is enabled or
/// disabled, the linked object becomes active exactly when this object is active in hierarchy.
class LinkIsActive : public engine::Component {
public:
    engine::Ref<engine::SceneObject> _linkedObject;

protected:
    void OnEnable() override { Follow(); }
    void OnDisable() override { Follow(); }

private:
    void Follow();
};

}  // namespace UI
