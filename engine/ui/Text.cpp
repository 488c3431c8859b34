#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

namespace engine {

void Text::DumpFields(nlohmann::json& out) const {
    Graphic::DumpFields(out);
    out["text"] = text;
    out["fontSize"] = fontSize;
}

}  // namespace engine
