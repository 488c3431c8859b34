#pragma once

#include <string>

#include <glm/glm.hpp>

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
    /// Whether the window of `checkedWindow` calls for another layout than the one built: worked
    /// out again only when the window's size changes, not every frame.
    bool WindowTurned();

    bool builtLandscape = false;
    glm::ivec2 checkedWindow{0, 0};
    bool reloading = false;
    /// The current note's name, carried over a reload.
    static std::string carriedNote;
};

}  // namespace scenes
