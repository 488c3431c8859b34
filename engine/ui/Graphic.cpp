#include "engine/ui/Graphic.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

void Graphic::DumpFields(nlohmann::json& out) const {
    out["color"] = nlohmann::json::array();
    for (int i = 0; i < 4; ++i) {
        out["color"].push_back(static_cast<int>(std::lround(color[i] * 255.0f)));
    }
}

}  // namespace engine
