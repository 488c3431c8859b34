#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace MainScene {

/// Undoes its parent's scale on its element, stretched across the parent and centred on it,
/// and keeps the element `_size` units large as the parent's own parent measures them: a label
/// whose button is scaled down stays as large as the labels beside that button. Works once
/// per frame and writes only what changes.
class ParentScaleCanceller : public engine::Component {
public:
    glm::vec2 _size{0.0f};

protected:
    void Update() override;
};

}  // namespace MainScene
