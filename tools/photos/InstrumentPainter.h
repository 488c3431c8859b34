#pragma once

#include <array>

#include <vector>

#include <glm/vec2.hpp>

#include "tools/photos/FingeringLayout.h"
#include "tools/photos/PicturePainter.h"

namespace photos {

/// Draws the instrument itself: the turned wooden body lit from the upper left, the window,
/// the bass's pipe, the holes, the keys of keyed holes and the mark of a closed bell.
class InstrumentPainter {
public:
    InstrumentPainter(PicturePainter& painter, const FingeringLayout& layout);

    /// The body's soft shadow, its outline and the shaded wood, with the bocal of a bass.
    void DrawInstrument();
    /// The open holes 1 to 7 (the fingers are drawn over them afterwards).
    void DrawFrontHoles();
    /// One hole of the given radius: a lip in the look's rim colour around a dark inside.
    void DrawHole(glm::vec2 centre, float radius);
    /// The key of a keyed hole over its (open) hole: each cup sits flush when its key is
    /// pressed and stands raised over the hole otherwise; levers lead to the touches.
    void DrawKey(int hole, const std::array<bool, 2>& pressed);
    /// Something pressed against the bell's end (the knee or a bell key).
    void DrawBellMark();
    /// A stretch of the body between two heights around a centre line, for the thumb inset.
    void DrawBodyStrip(float centreX, float top, float bottom, float halfWidth);

private:
    /// Shaded wood over the profile rows, each stretch in wood or ring colour.
    void DrawCylinder(const std::vector<FingeringLayout::ProfileRow>& rows, float centreX);
    /// The profile filled with one colour, moved and widened.
    void DrawSilhouette(glm::vec2 offset, float grow, Colour colour);
    /// Faint lines of grain along the wood, following the turned outline.
    void DrawGrain();
    void DrawWindow();
    void DrawBocal();
    /// The colour of the wood at a point across the cylinder (-1 left edge, 1 right edge).
    static Colour Shade(Colour base, float across);

    PicturePainter& painter;
    const FingeringLayout& layout;
};

}  // namespace photos
