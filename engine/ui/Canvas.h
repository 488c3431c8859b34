#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

/// Root of a UI tree. Its rectangle is the window expressed in canvas units: the reference
/// resolution scaled to the window by a blend of width and height (matchWidthOrHeight 0 =
/// match width, 1 = match height). Canvas space has its origin at the window centre, y up.
class Canvas : public Component {
public:
    static constexpr glm::vec2 DEFAULT_REFERENCE_RESOLUTION{1080.0f, 1920.0f};
    static constexpr float DEFAULT_MATCH_WIDTH_OR_HEIGHT = 0.5f;

    glm::vec2 referenceResolution = DEFAULT_REFERENCE_RESOLUTION;
    float matchWidthOrHeight = DEFAULT_MATCH_WIDTH_OR_HEIGHT;
    /// Canvases draw in ascending order; later ones over earlier ones.
    int sortingOrder = 0;

    /// Pixels per canvas unit for the current window.
    float ScaleFactor() const;
    /// Pixels per canvas unit of a canvas with these settings in a window of that size (1 for
    /// an empty window).
    static float ScaleFactorFor(glm::vec2 window,
                                glm::vec2 reference = DEFAULT_REFERENCE_RESOLUTION,
                                float match = DEFAULT_MATCH_WIDTH_OR_HEIGHT);
    glm::vec2 WindowSize() const;
    /// Canvas point to window pixels (y down) and back.
    glm::vec2 WorldToScreen(glm::vec2 world) const;
    glm::vec2 ScreenToWorld(glm::vec2 screen) const;
    /// Re-fits the root rectangle to the window; called before layout and drawing.
    void FitToWindow();
    /// The active, enabled canvases at the roots of the loaded scenes, in drawing order (lowest
    /// sorting order first, ties in scene order). Valid until the scenes change.
    static std::vector<Canvas*> RootCanvases();

    void DumpFields(nlohmann::json& out) const override;

protected:
    void Awake() override { FitToWindow(); }
};

}  // namespace engine
