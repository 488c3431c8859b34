#pragma once

#include "engine/core/Component.h"

namespace Version3D {

/// The switch between the 2D and the 3D version of the main screen. In the 2D version it hides
/// the 3D top bar when it is enabled at scene start.
class Manager3dVersion : public engine::Component {
public:
    bool Is3D = false;

    void DumpFields(nlohmann::json& out) const override;

protected:
    void OnEnable() override;
};

}  // namespace Version3D
