#include "engine/ui/Image.h"

#include <nlohmann/json.hpp>

#include "engine/render/Sprite.h"

namespace engine {

void Image::DumpFields(nlohmann::json& out) const {
    Graphic::DumpFields(out);
    out["sprite"] = sprite ? nlohmann::json(sprite->Name()) : nlohmann::json(nullptr);
}

}  // namespace engine
