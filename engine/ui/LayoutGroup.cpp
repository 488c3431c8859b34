#include "engine/ui/LayoutGroup.h"

#include <nlohmann/json.hpp>

namespace engine {

void LayoutGroup::DumpFields(nlohmann::json& out) const {
    out["spacing"] = spacing;
    out["padding"] = {padding.x, padding.y, padding.z, padding.w};
}

}  // namespace engine
