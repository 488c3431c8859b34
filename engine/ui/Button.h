#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/IPointerClickHandler.h"

namespace engine {

/// Raises onClick when a press and its release both land on the element while interactable.
class Button : public Component, public IPointerClickHandler {
public:
    bool interactable = true;
    Event<> onClick;

    void OnPointerClick(const PointerEventData& eventData) override;
    /// Does what a tap on it does (a desk key standing in for one): raises onClick while shown
    /// and interactable. Returns whether it did.
    bool Press();
    void DumpFields(nlohmann::json& out) const override;
};

}  // namespace engine
