#include "tools/photos/FingeringPictureRenderer.h"

#include <algorithm>
#include <stdexcept>

#include <SDL_image.h>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "tools/photos/FingerPainter.h"
#include "tools/photos/InstrumentPainter.h"
#include "tools/photos/Palette.h"
#include "tools/photos/PalettePng.h"
#include "tools/photos/Shapes.h"

namespace photos {

namespace {

constexpr int THUMB = FingeringLayout::THUMB_HOLE;
constexpr float INSET_FRAME = 3;
constexpr float DASH = 5;
// How far from the inset's centre, in inset radii, its drawing can reach before clearing:
// the thumb's length of two radii below a tip inside the circle, its width and its shadow.
constexpr float THUMB_LENGTH = 2;
constexpr float INSET_REACH = 3.4f;

}  // namespace

FingeringPictureRenderer::FingeringPictureRenderer(const InstrumentLook& look) : layout(look) {}

template <class Draw>
void FingeringPictureRenderer::ForEachFinger(const Fingering& fingering, Draw draw) const {
    for (int hole = 1; hole < FingeringLayout::HOLE_COUNT; ++hole) {
        const Fingering::Cover cover = fingering.HoleCover(hole);
        if (cover == Fingering::Cover::Open) {
            continue;
        }
        const bool half = cover == Fingering::Cover::Half;
        draw(layout.FingertipCentre(hole, half), layout.FingerBase(hole, half),
             layout.FingerRadius(hole));
    }
}

SurfacePtr FingeringPictureRenderer::Render(const Fingering& fingering) const {
    PicturePainter painter(FingeringLayout::WIDTH, FingeringLayout::HEIGHT);
    // The inset goes first: confining it to its circle clears everything around it.
    DrawThumbInset(painter, fingering.HoleCover(THUMB));
    DrawInsetFrame(painter);
    InstrumentPainter instrument(painter, layout);
    FingerPainter fingers(painter);
    instrument.DrawInstrument();
    ForEachFinger(fingering, [&](glm::vec2 tip, glm::vec2 base, float radius) {
        fingers.DrawShadow(tip, base, radius);
    });
    instrument.DrawFrontHoles();
    for (int hole = 1; hole < FingeringLayout::HOLE_COUNT; ++hole) {
        if (layout.IsKeyed(hole)) {
            const Fingering::Cover cover = fingering.HoleCover(hole);
            // A half-closed double key has its first key pressed.
            instrument.DrawKey(
                hole, {cover != Fingering::Cover::Open, cover == Fingering::Cover::Closed});
        }
    }
    if (fingering.BellClosed()) {
        instrument.DrawBellMark();
    }
    ForEachFinger(fingering, [&](glm::vec2 tip, glm::vec2 base, float radius) {
        fingers.DrawFinger(tip, base, radius);
    });
    return painter.Downsampled();
}

bool FingeringPictureRenderer::RenderToFile(const Fingering& fingering,
                                            const std::filesystem::path& file) const {
    SurfacePtr picture;
    try {
        picture = Render(fingering);
    } catch (const std::runtime_error& error) {
        engine::Log::Error("cannot draw '" + file.string() + "': " + error.what());
        return false;
    }
    std::string error;
    if (!PalettePng::Save(picture.get(), file, error)) {
        engine::Log::Error("cannot write '" + file.string() + "': " + error);
        return false;
    }
    return true;
}

void FingeringPictureRenderer::DrawThumbInset(PicturePainter& painter,
                                              Fingering::Cover thumb) const {
    const glm::vec2 centre = layout.ThumbInsetCentre();
    const float radius = layout.ThumbInsetRadius();
    painter.FillConvex(Shapes::Circle(centre, radius + 1), Palette::PAPER.Scaled(0.95f));
    InstrumentPainter instrument(painter, layout);
    // The back of the body, narrower than in front so that paper shows on both sides.
    instrument.DrawBodyStrip(centre.x, centre.y - radius - 2, centre.y + radius + 2,
                             0.72f * layout.Look().bodyHalfWidth);
    if (thumb == Fingering::Cover::Open) {
        instrument.DrawHole(centre, layout.HoleRadius(THUMB));
    } else {
        // The thumb only has to leave the inset, which keeps the clearing below small.
        const glm::vec2 tip = layout.FingertipCentre(THUMB, thumb == Fingering::Cover::Half);
        const glm::vec2 base = tip + layout.FingerDirection(THUMB) * (THUMB_LENGTH * radius);
        FingerPainter finger(painter);
        finger.DrawShadow(tip, base, layout.FingerRadius(THUMB));
        instrument.DrawHole(centre, layout.HoleRadius(THUMB));
        finger.DrawFinger(tip, base, layout.FingerRadius(THUMB));
    }
    painter.EraseOutsideCircle(centre, radius, INSET_REACH * radius);
}

void FingeringPictureRenderer::DrawInsetFrame(PicturePainter& painter) const {
    const glm::vec2 centre = layout.ThumbInsetCentre();
    const float radius = layout.ThumbInsetRadius();
    painter.FillBand(Shapes::Circle(centre, radius + INSET_FRAME), Shapes::Circle(centre, radius),
                     Palette::DEEP);
    // A dashed lead from the inset to the body, where the hole is hidden at the back.
    const glm::vec2 body = layout.ThumbHoleOnBody();
    const glm::vec2 from(centre.x + radius + INSET_FRAME + 4, centre.y);
    const glm::vec2 to(body.x - layout.HalfWidthAt(body.y) - 6, body.y);
    const float length = glm::length(to - from);
    const glm::vec2 along = (to - from) / length;
    for (float start = 0; start < length; start += 2 * DASH) {
        painter.Line(from + along * start, from + along * std::min(start + DASH, length), 2.5f,
                     Palette::TEAL);
    }
    painter.FillConvex(Shapes::Circle(to, 3.5f), Palette::TEAL);
}

}  // namespace photos
