#include "engine/ui/Toggle.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    if (isOn == value) {
        return;
    }
    isOn = value;
    ShowGraphic();
    if (isOn && group) {
        group->NotifyToggleOn(*this);
    }
    onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (graphic) {
        graphic->SetActive(isOn);
    }
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (group) {
        group->UnregisterToggle(*this);
    }
    group = newGroup;
    if (newGroup) {
        newGroup->RegisterToggle(*this);
        if (isOn) {
            newGroup->NotifyToggleOn(*this);
        }
    }
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!interactable || !IsActiveAndEnabled()) {
        return;
    }
    if (isOn && group && !group->allowSwitchOff) {
        // The entry stays on, and a tap on it still means "this one": it is chosen again.
        onValueChanged.Invoke(true);
        return;
    }
    SetIsOn(!isOn);
}

void Toggle::OnDestroy() {
    if (group) {
        group->UnregisterToggle(*this);
    }
}

void Toggle::DumpFields(nlohmann::json& out) const {
    out["isOn"] = isOn;
    out["interactable"] = interactable;
}

}  // namespace engine
