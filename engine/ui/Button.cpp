#include "engine/ui/Button.h"

#include <nlohmann/json.hpp>

namespace engine {

void Button::OnPointerClick(const PointerEventData&) {
    if (interactable && IsActiveAndEnabled()) {
        onClick.Invoke();
    }
}

void Button::DumpFields(nlohmann::json& out) const { out["interactable"] = interactable; }

}  // namespace engine
