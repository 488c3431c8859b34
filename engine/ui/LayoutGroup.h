#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace engine {

/// Lays out the active children of its element in a row or a column, in child order, every
/// frame before drawing: padding (left, bottom, right, top), spacing between children, and the
/// children's own sizes, or the group's span when told to control them. childAlignment places
/// the run inside the free space.
class LayoutGroup : public Component {
public:
    glm::vec4 padding{0.0f};
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;

    /// Positions the children now.
    virtual void Arrange() = 0;
    void DumpFields(nlohmann::json& out) const override;

protected:
    void Update() override { Arrange(); }
    void Start() override { Arrange(); }
};

}  // namespace engine
