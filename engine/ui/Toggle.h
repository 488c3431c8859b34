#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerClickHandler.h"

namespace engine {

class ToggleGroup;
class SceneObject;

/// An on/off control. Setting IsOn notifies onValueChanged only when the state really changes;
/// in a group, turning one on turns the others off. A click flips it; in a group that forbids
/// "all off" a click on the toggle that is on keeps it on and notifies again with the state on.
class Toggle : public Component, public IPointerClickHandler {
public:
    bool interactable = true;
    Event<bool> onValueChanged;
    /// Shown while on (a checkmark or highlight); optional.
    Ref<SceneObject> graphic;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    /// Sets the state without notifying (scene building).
    void SetIsOnWithoutNotify(bool value);
    ToggleGroup* Group() const { return group.Get(); }
    void SetGroup(ToggleGroup* newGroup);

    void OnPointerClick(const PointerEventData& eventData) override;
    void DumpFields(nlohmann::json& out) const override;

protected:
    void OnDestroy() override;

private:
    void ShowGraphic();

    bool isOn = false;
    Ref<ToggleGroup> group;
};

}  // namespace engine
