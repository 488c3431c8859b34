#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "scenes/ViewPictures.h"

namespace engine {
class SceneObject;
class RectTransform;
class Button;
}  // namespace engine

namespace scenes {

/// The fingering chart: a drawing of the recorder, mouthpiece up, with its eight holes in
/// catalogue numbering (0 the thumb hole at the back, drawn beside hole 1; 6 and 7 the double
/// holes). Every hole is "Hole<n>" with "Ring" first and "Cover" second, the cover holding
/// "HalfCover" and then "FullCover"; the holes start open and drawn as holes, and their HoleLook
/// draws them as keys (a double key on a double hole) for an instrument that has keys there.
///
/// The drawing starts in the half-turned display kind: "RectFlute" is turned by 180 degrees
/// with its pivot on its right edge, and the content inside is turned back, so the chart reads
/// upright; switching kinds turns the whole drawing over in place.
class HoleChartView {
public:
    /// The drawing's size on screen (before the chart area's own fit).
    static constexpr glm::vec2 SIZE{300.0f, 850.0f};
    static constexpr int HOLE_COUNT = 8;
    /// A single hole's diameter on screen (before the chart area's own fit).
    static constexpr float SINGLE_HOLE_DIAMETER = 56.0f;

    struct Chart {
        engine::RectTransform* rectFlute = nullptr;
        engine::Button* btnFlute = nullptr;
        std::vector<engine::SceneObject*> holes;
        /// "BellCover", hidden: the pad drawn over the bell when a fingering closes it.
        engine::SceneObject* bellCover = nullptr;
    };

    /// Builds "RectFlute" under `parent` (point-anchored at its centre), its left edge on screen
    /// at `left`.
    static Chart Build(engine::SceneObject& parent, float left, ViewPictures& pictures);

private:
    static engine::SceneObject* BuildHole(engine::SceneObject& body, int number,
                                          ViewPictures& pictures);
};

}  // namespace scenes
