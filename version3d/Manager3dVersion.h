#pragma once

#include "engine/core/Component.h"
#include "mainscene/IVersionFlag.h"

namespace Version3D {

/// The switch between the 2D and the 3D version of the main screen, acting once when enabled at
/// scene start: the 2D version hides the 3D top bar; the 3D version copies the template
/// "3DInstrument" to the world origin at unit scale and hides the 2D top bar.
class Manager3dVersion : public engine::Component, public IVersionFlag {
public:
    static constexpr const char* INSTRUMENT_TEMPLATE = "3DInstrument";

    bool Is3D = false;

    bool IsThreeDVersion() const override { return Is3D; }

    void DumpFields(nlohmann::json& out) const override;

protected:
    void OnEnable() override;
};

}  // namespace Version3D
