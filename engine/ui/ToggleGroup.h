#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

/// Keeps at most one of its toggles on: turning one on turns the others off (each notifies).
class ToggleGroup : public Component {
public:
    /// When false a click never turns the last toggle off.
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    /// Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle& toggle);
    std::vector<Toggle*> Toggles() const;
    bool AnyTogglesOn() const;

private:
    std::vector<Ref<Toggle>> toggles;
};

}  // namespace engine
