#include "tools/photos/FingerPainter.h"

#include <vector>

#include <glm/geometric.hpp>

#include "tools/photos/Palette.h"
#include "tools/photos/Shapes.h"

namespace photos {

namespace {

// The share of the half width that keeps the middle line's colour.
constexpr float FLAT_SHARE = 0.45f;
constexpr glm::vec2 SHADOW_OFFSET = {4, 6};
constexpr float OUTLINE = 1.3f;
// Fingers widen towards the hand; the base lies outside the picture, so this is the taper
// over the whole visible length.
constexpr float BASE_WIDENING = 1.18f;

}  // namespace

FingerPainter::FingerPainter(PicturePainter& painter) : painter(painter) {}

void FingerPainter::FillRidge(glm::vec2 tip, glm::vec2 base, float radius) {
    // The outline runs round the tip's half circle, then round the base's; every outline
    // point is joined to the nearest point of the middle line.
    const std::vector<glm::vec2> outline =
        Shapes::Capsule(base, radius * BASE_WIDENING, tip, radius);
    const std::size_t tipPoints = outline.size() / 2;
    std::vector<PicturePainter::Vertex> triangles;
    triangles.reserve(outline.size() * 12);
    const Colour middle = Palette::SKIN;
    const Colour rim = Palette::SKIN_SHADE;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const std::size_t next = (i + 1) % outline.size();
        const glm::vec2 spine = i < tipPoints ? tip : base;
        const glm::vec2 nextSpine = next < tipPoints ? tip : base;
        const glm::vec2 flat = spine + (outline[i] - spine) * FLAT_SHARE;
        const glm::vec2 nextFlat = nextSpine + (outline[next] - nextSpine) * FLAT_SHARE;
        triangles.insert(triangles.end(), {{spine, middle},
                                           {flat, middle},
                                           {nextFlat, middle},
                                           {spine, middle},
                                           {nextFlat, middle},
                                           {nextSpine, middle},
                                           {flat, middle},
                                           {outline[i], rim},
                                           {outline[next], rim},
                                           {flat, middle},
                                           {outline[next], rim},
                                           {nextFlat, middle}});
    }
    painter.FillTriangles(triangles);
}

void FingerPainter::DrawNail(glm::vec2 tip, glm::vec2 towardsTip, float radius) {
    const glm::vec2 centre = tip + towardsTip * (0.4f * radius);
    const glm::vec2 half(0.5f * radius, 0.55f * radius);
    painter.FillConvex(
        Shapes::RoundedBox(centre, towardsTip, half + glm::vec2(1.3f), 0.5f * radius),
        Palette::NAIL_EDGE);
    painter.FillConvex(Shapes::RoundedBox(centre, towardsTip, half, 0.46f * radius), Palette::NAIL);
    // A little shine where the nail curves towards the light.
    const glm::vec2 across(-towardsTip.y, towardsTip.x);
    painter.FillConvex(
        Shapes::RoundedBox(centre - across * (0.2f * radius) + towardsTip, towardsTip,
                           {0.26f * radius, 0.1f * radius}, 0.1f * radius),
        Colour::Hex(0xFFFFFF, 140));
}

void FingerPainter::DrawShadow(glm::vec2 tip, glm::vec2 base, float radius) {
    painter.FillConvex(Shapes::Capsule(base + SHADOW_OFFSET, radius * BASE_WIDENING + 1,
                                       tip + SHADOW_OFFSET, radius + 1),
                       Palette::SHADOW.WithAlpha(0.24f));
}

void FingerPainter::DrawFinger(glm::vec2 tip, glm::vec2 base, float radius) {
    const glm::vec2 towardsTip = glm::normalize(tip - base);
    const glm::vec2 across(-towardsTip.y, towardsTip.x);
    painter.FillConvex(
        Shapes::Capsule(base, radius * BASE_WIDENING + OUTLINE, tip, radius + OUTLINE),
        Palette::SKIN_OUTLINE);
    FillRidge(tip, base, radius);
    DrawNail(tip, towardsTip, radius);
    // The crease of the last joint.
    const glm::vec2 crease = tip - towardsTip * (1.55f * radius);
    painter.Line(crease - across * (0.42f * radius), crease + across * (0.42f * radius), 1.6f,
                 Palette::SKIN_SHADE.WithAlpha(0.8f));
}

}  // namespace photos
