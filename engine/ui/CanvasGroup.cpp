#include "engine/ui/CanvasGroup.h"

#include <nlohmann/json.hpp>

namespace engine {

void CanvasGroup::DumpFields(nlohmann::json& out) const {
    out["alpha"] = alpha;
    out["interactable"] = interactable;
    out["blocksRaycasts"] = blocksRaycasts;
}

}  // namespace engine
