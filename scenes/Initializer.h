#pragma once

#include "engine/core/Component.h"

/// Start-up of the first scene: keeps the screen awake when asked, loads the sounds and, two
/// seconds later, has the scene loader bring in the main scene in the background.
class Initializer : public engine::Component {
public:
    bool disableScreenSleep = false;

    /// Seconds between waking and the start of the main scene's load.
    static constexpr float MAIN_SCENE_DELAY = 2.0f;

protected:
    void Awake() override;

private:
    void InitializeSingletons();
};
