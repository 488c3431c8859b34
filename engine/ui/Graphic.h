#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

/// Something the UI renderer draws inside its element's rectangle: a colour (RGBA, 0–1) and
/// whether it catches pointer events.
class Graphic : public Component {
public:
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    /// Colour as 0–255 RGBA.
    static glm::vec4 Rgba(int r, int g, int b, int a = 255) {
        return glm::vec4(r, g, b, a) / 255.0f;
    }
    void DumpFields(nlohmann::json& out) const override;
};

}  // namespace engine
