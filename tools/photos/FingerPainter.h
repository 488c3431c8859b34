#pragma once

#include <glm/vec2.hpp>

#include "tools/photos/PicturePainter.h"

namespace photos {

/// Draws a finger seen from the back, as the player's fingers look from in front of them: a
/// rounded bar with a soft edge, the nail at its tip and the crease of the last joint.
class FingerPainter {
public:
    explicit FingerPainter(PicturePainter& painter);

    /// A finger from far away at base to the fingertip, whose round end is centred on tip.
    void DrawFinger(glm::vec2 tip, glm::vec2 base, float radius);
    /// The finger's shadow on the instrument. Drawn before the holes, so that the open part
    /// of a half-closed hole stays as dark and as large as it is.
    void DrawShadow(glm::vec2 tip, glm::vec2 base, float radius);

private:
    /// A bar shaded from the middle line's colour to the rim colour on both sides.
    void FillRidge(glm::vec2 tip, glm::vec2 base, float radius);
    void DrawNail(glm::vec2 tip, glm::vec2 towardsTip, float radius);

    PicturePainter& painter;
};

}  // namespace photos
