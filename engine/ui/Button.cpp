#include "engine/ui/Button.h"

#include <nlohmann/json.hpp>

namespace engine {

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

bool Button::Press() {
    if (!interactable || !IsActiveAndEnabled()) {
        return false;
    }
    onClick.Invoke();
    return true;
}

void Button::DumpFields(nlohmann::json& out) const {
    out["interactable"] = interactable;
}

}  // namespace engine
