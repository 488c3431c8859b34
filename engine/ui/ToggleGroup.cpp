#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    if (std::none_of(toggles.begin(), toggles.end(),
                     [&toggle](const auto& ref) { return ref.Get() == &toggle; })) {
        toggles.emplace_back(&toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles, [&toggle](const auto& ref) { return !ref || ref.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    for (Toggle* other : Toggles()) {
        if (other != &toggle) {
            other->SetIsOn(false);
        }
    }
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> live;
    for (const auto& ref : toggles) {
        if (Toggle* toggle = ref.Get()) {
            live.push_back(toggle);
        }
    }
    return live;
}

bool ToggleGroup::AnyTogglesOn() const {
    const auto live = Toggles();
    return std::any_of(live.begin(), live.end(), [](Toggle* t) { return t->IsOn(); });
}

}  // namespace engine
