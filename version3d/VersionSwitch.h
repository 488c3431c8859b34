#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace Version3D {

/// The 2D/3D switch of the top bars: a press stores the other version in the preferences and
/// loads the main scene afresh in it, bringing the note and fingering variant that were shown
/// back (the instrument and naming come back from the preferences as on every start).
class VersionSwitch : public engine::Component {
public:
    /// The switch's button in each top bar.
    std::vector<engine::Ref<engine::Button>> buttons;

    /// The version the main scene is built in: the command line's choice for this run while
    /// there is one, else the stored one.
    static bool Is3dVersion();
    /// The command line's choice (`--3d`); it holds until the user switches.
    static void ForceVersion(std::optional<bool> is3d);
    /// Stores the other version and reloads the main scene in it.
    void Switch();

protected:
    void Awake() override;
    void Update() override;

private:
    struct Carried {
        std::string note;
        int variant = 0;
    };
    static std::optional<bool> forcedVersion;
    static std::optional<Carried> carried;
    bool switching = false;
};

}  // namespace Version3D
