#pragma once

#include <string>

#include "engine/core/Component.h"

namespace scenes {

/// The main screen is laid out for an upright or a wide window when the scene is built. When
/// the window is turned or resized across that line, this lays the screen out again by loading
/// the main scene afresh, and brings the note that was current back.
class OrientationFollower : public engine::Component {
protected:
    void Awake() override;
    void Update() override;

private:
    bool builtLandscape = false;
    bool reloading = false;
    /// The current note's name, carried over a reload.
    static std::string carriedNote;
};

}  // namespace scenes
