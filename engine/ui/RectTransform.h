#pragma once

#include <glm/glm.hpp>

#include "engine/core/Transform.h"

namespace engine {

class Canvas;

/// Placement of a UI element inside its parent's rectangle: anchors (fractions of the parent
/// rectangle), pivot (fraction of its own), anchored position of the pivot from the anchor
/// reference point, and size delta (size beyond the anchors' span). Canvas units, y up; local
/// rotation and scale turn and scale around the pivot.
class RectTransform : public Transform {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    glm::vec2 pivot{0.5f, 0.5f};

    /// The element's rectangle in its own space (pivot at the origin): x, y, width, height.
    glm::vec4 Rect() const;
    glm::vec2 Size() const;
    /// Anchors both at `anchor`, with the given size and position.
    void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    /// Stretches over the parent with the given insets (left, bottom, right, top).
    void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);

    glm::mat4 LocalMatrix() const override;
    /// The four corners in canvas space (world), counter-clockwise from bottom-left.
    void WorldCorners(glm::vec2 corners[4]) const;
    /// Bounding box in window pixels, y down: x, y, width, height.
    glm::vec4 ScreenRect() const;
    /// True when the window point (pixels, y down) lies inside the element, rotation included.
    bool ContainsScreenPoint(glm::vec2 point) const;
    /// The same for a canvas point.
    bool ContainsWorldPoint(glm::vec2 world) const;
    /// The canvas this element belongs to (nearest ancestor with one), or null.
    Canvas* RootCanvas() const;

    void DumpFields(nlohmann::json& out) const override;
    void RestoreWorld(const glm::mat4& world) override;

protected:
    /// The local matrix also follows the anchors, pivot, size and the parent's rectangle.
    bool RefreshLocal() const override;

private:
    glm::vec4 ParentRect() const;
};

}  // namespace engine
