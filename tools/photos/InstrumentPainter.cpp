#include "tools/photos/InstrumentPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "tools/photos/Palette.h"
#include "tools/photos/Shapes.h"

namespace photos {

namespace {

constexpr int CYLINDER_COLUMNS = 24;
constexpr float HOLE_LIP = 2.4f;
constexpr float BOCAL_WIDTH = 10;
constexpr Colour METAL = Colour::Hex(0xC3C8CC);
constexpr float LEVER_WIDTH = 4.5f;
/// How far an open key's cup stands off its hole, seen from the front.
constexpr float RAISED_CUP = 4;

// Light from the upper left and a little in front, as in the app's other drawings.
const glm::vec2 LIGHT = glm::normalize(glm::vec2(-0.55f, 0.84f));
const glm::vec2 HALFWAY = glm::normalize(LIGHT + glm::vec2(0.0f, 1.0f));

// Positions across the cylinder, denser near the edges where the shading turns fastest.
float Across(int column) {
    const float angle =
        std::numbers::pi_v<float> * (static_cast<float>(column) / CYLINDER_COLUMNS - 0.5f);
    return std::sin(angle);
}

}  // namespace

InstrumentPainter::InstrumentPainter(PicturePainter& painter, const FingeringLayout& layout)
    : painter(painter), layout(layout) {}

Colour InstrumentPainter::Shade(Colour base, float across) {
    const glm::vec2 normal(across, std::sqrt(std::max(0.0f, 1 - across * across)));
    const float diffuse = std::max(0.0f, glm::dot(normal, LIGHT));
    const float shine = std::pow(std::max(0.0f, glm::dot(normal, HALFWAY)), 24.0f);
    const Colour lit = base.Scaled(0.58f + 0.52f * diffuse);
    return lit.Mixed(Colour::Hex(0xFFFFFF), 0.28f * shine);
}

void InstrumentPainter::DrawCylinder(const std::vector<FingeringLayout::ProfileRow>& rows,
                                     float centreX) {
    const InstrumentLook& look = layout.Look();
    std::vector<PicturePainter::Vertex> triangles;
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const auto& top = rows[i];
        const auto& bottom = rows[i + 1];
        if (bottom.y <= top.y) {
            continue;
        }
        const Colour base = top.ring ? look.ring : look.wood;
        for (int column = 0; column < CYLINDER_COLUMNS; ++column) {
            const float left = Across(column);
            const float right = Across(column + 1);
            const Colour leftColour = Shade(base, left);
            const Colour rightColour = Shade(base, right);
            const glm::vec2 topLeft(centreX + left * top.halfWidth, top.y);
            const glm::vec2 topRight(centreX + right * top.halfWidth, top.y);
            const glm::vec2 bottomLeft(centreX + left * bottom.halfWidth, bottom.y);
            const glm::vec2 bottomRight(centreX + right * bottom.halfWidth, bottom.y);
            triangles.insert(triangles.end(), {{topLeft, leftColour},
                                               {topRight, rightColour},
                                               {bottomLeft, leftColour},
                                               {bottomLeft, leftColour},
                                               {topRight, rightColour},
                                               {bottomRight, rightColour}});
        }
    }
    painter.FillTriangles(triangles);
}

void InstrumentPainter::DrawSilhouette(glm::vec2 offset, float grow, Colour colour) {
    const auto& rows = layout.Profile();
    const float centreX = layout.CentreX() + offset.x;
    std::vector<PicturePainter::Vertex> triangles;
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const float topY = rows[i].y + offset.y - (i == 0 ? grow : 0.0f);
        const float bottomY = rows[i + 1].y + offset.y + (i + 2 == rows.size() ? grow : 0.0f);
        if (bottomY <= topY) {
            continue;
        }
        const float topHalf = rows[i].halfWidth + grow;
        const float bottomHalf = rows[i + 1].halfWidth + grow;
        triangles.insert(triangles.end(), {{{centreX - topHalf, topY}, colour},
                                           {{centreX + topHalf, topY}, colour},
                                           {{centreX - bottomHalf, bottomY}, colour},
                                           {{centreX - bottomHalf, bottomY}, colour},
                                           {{centreX + topHalf, topY}, colour},
                                           {{centreX + bottomHalf, bottomY}, colour}});
    }
    painter.FillTriangles(triangles);
}

void InstrumentPainter::DrawInstrument() {
    DrawSilhouette({9, 10}, 3, Palette::SHADOW.WithAlpha(0.08f));
    DrawSilhouette({6, 7}, 0, Palette::SHADOW.WithAlpha(0.14f));
    DrawBocal();
    DrawSilhouette({0, 0}, 1.4f, Palette::INK.WithAlpha(0.7f));
    DrawCylinder(layout.Profile(), layout.CentreX());
    DrawGrain();
    DrawWindow();
}

void InstrumentPainter::DrawGrain() {
    // Where the lines run across the body (-1 to 1), and how wide each one is.
    constexpr struct {
        float across;
        float width;
    } LINES[] = {{-0.78f, 0.9f}, {-0.52f, 1.4f}, {-0.31f, 0.8f}, {0.12f, 1.1f},
                 {0.37f, 1.5f},  {0.58f, 0.9f},  {0.83f, 1.2f}};
    const Colour grain = layout.Look().wood.Scaled(0.8f).WithAlpha(0.2f);
    const auto& rows = layout.Profile();
    const float centreX = layout.CentreX();
    std::vector<PicturePainter::Vertex> triangles;
    for (const auto& line : LINES) {
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
            const auto& top = rows[i];
            const auto& bottom = rows[i + 1];
            if (top.ring || bottom.y <= top.y) {
                continue;
            }
            const float topX = centreX + line.across * top.halfWidth;
            const float bottomX = centreX + line.across * bottom.halfWidth;
            const float half = line.width / 2;
            triangles.insert(triangles.end(), {{{topX - half, top.y}, grain},
                                               {{topX + half, top.y}, grain},
                                               {{bottomX - half, bottom.y}, grain},
                                               {{bottomX - half, bottom.y}, grain},
                                               {{topX + half, top.y}, grain},
                                               {{bottomX + half, bottom.y}, grain}});
        }
    }
    painter.FillTriangles(triangles);
}

void InstrumentPainter::DrawBodyStrip(float centreX, float top, float bottom, float halfWidth) {
    DrawCylinder({{top, halfWidth, false}, {bottom, halfWidth, false}}, centreX);
}

void InstrumentPainter::DrawWindow() {
    const InstrumentLook& look = layout.Look();
    const float centreX = layout.CentreX();
    const float halfWidth = 0.4f * look.headHalfWidth;
    const float windowTop = look.windowY - 7;
    const float windowBottom = look.windowY + 7;
    // The labium: the cut edge below the window, lighter bare wood narrowing downwards.
    const float rampBottom = windowBottom + 24;
    painter.FillTriangles({{{centreX - halfWidth, windowBottom}, look.wood.Scaled(1.16f)},
                           {{centreX + halfWidth, windowBottom}, look.wood.Scaled(1.08f)},
                           {{centreX - halfWidth * 0.55f, rampBottom}, look.wood.Scaled(1.0f)},
                           {{centreX - halfWidth * 0.55f, rampBottom}, look.wood.Scaled(1.0f)},
                           {{centreX + halfWidth, windowBottom}, look.wood.Scaled(1.08f)},
                           {{centreX + halfWidth * 0.55f, rampBottom}, look.wood.Scaled(0.96f)}});
    painter.FillConvex(
        Shapes::RoundedBox({centreX, look.windowY}, {1, 0},
                           {halfWidth + 1.5f, (windowBottom - windowTop) / 2 + 1.5f}, 3.5f),
        look.holeRim);
    painter.FillConvex(Shapes::RoundedBox({centreX, look.windowY}, {1, 0},
                                          {halfWidth, (windowBottom - windowTop) / 2}, 2.5f),
                       Palette::HOLE);
}

void InstrumentPainter::DrawBocal() {
    const auto& path = layout.BocalPath();
    if (path.size() < 2) {
        return;
    }
    const Colour metal = METAL;
    const auto stroke = [&](float width, Colour colour, glm::vec2 offset) {
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            painter.Line(path[i] + offset, path[i + 1] + offset, width, colour);
        }
    };
    stroke(BOCAL_WIDTH, Palette::SHADOW.WithAlpha(0.14f), {5, 6});
    stroke(BOCAL_WIDTH + 2.8f, Palette::INK.WithAlpha(0.75f), {0, 0});
    stroke(BOCAL_WIDTH, metal, {0, 0});
    stroke(3, metal.Scaled(1.25f), {-1.2f, -1.6f});
    // The mouthpiece the player blows into.
    const glm::vec2 end = path.back();
    const glm::vec2 along = glm::normalize(path.back() - path[path.size() - 2]);
    painter.Line(end, end + along * 18.0f, BOCAL_WIDTH + 6.8f, Palette::INK);
    painter.Line(end, end + along * 18.0f, BOCAL_WIDTH + 4, Colour::Hex(0x34302E));
}

void InstrumentPainter::DrawHole(glm::vec2 centre, float radius) {
    const InstrumentLook& look = layout.Look();
    painter.FillConvex(Shapes::Circle(centre, radius + HOLE_LIP), look.holeRim);
    // The far wall of the hole catches the light below and to the right.
    painter.FillConvex(Shapes::Circle(centre, radius), Palette::HOLE.Mixed(look.wood, 0.35f));
    painter.FillConvex(Shapes::Circle(centre - glm::vec2(0.16f, 0.2f) * radius, radius * 0.9f),
                       Palette::HOLE);
    painter.FillConvex(Shapes::Circle(centre, radius * 0.62f), Palette::HOLE);
}

void InstrumentPainter::DrawFrontHoles() {
    for (int hole = 1; hole < FingeringLayout::HOLE_COUNT; ++hole) {
        if (FingeringLayout::IsDouble(hole)) {
            for (const glm::vec2& centre : layout.SmallHoleCentres(hole)) {
                DrawHole(centre, layout.HoleRadius(hole));
            }
        } else {
            DrawHole(layout.HoleCentre(hole), layout.HoleRadius(hole));
        }
    }
}

void InstrumentPainter::DrawKey(int hole, const std::array<bool, 2>& pressed) {
    const FingeringLayout::Key key = layout.KeyOf(hole);
    const auto cupAt = [&](int i) {
        return key.cups[i] - glm::vec2(0, pressed[i] ? 0 : RAISED_CUP);
    };
    // Levers under cups and touches: a double key's second lever runs past the first cup.
    for (int i = 0; i < key.count; ++i) {
        const glm::vec2 cup = cupAt(i);
        painter.Line(cup + glm::vec2(3, 4), key.touches[i] + glm::vec2(3, 4), LEVER_WIDTH,
                     Palette::SHADOW.WithAlpha(0.18f));
        painter.Line(cup, key.touches[i], LEVER_WIDTH + 2, Palette::INK.WithAlpha(0.7f));
        painter.Line(cup, key.touches[i], LEVER_WIDTH, METAL);
    }
    for (int i = 0; i < key.count; ++i) {
        const glm::vec2 cup = cupAt(i);
        if (!pressed[i]) {
            painter.FillConvex(Shapes::Circle(key.cups[i] + glm::vec2(2, 2), key.cupRadius),
                               Palette::SHADOW.WithAlpha(0.3f));
        }
        painter.FillConvex(Shapes::Circle(cup, key.cupRadius + 1.2f), Palette::INK);
        painter.FillConvexRadial(
            Shapes::Circle(cup, key.cupRadius), cup - glm::vec2(0.3f, 0.4f) * key.cupRadius,
            METAL.Scaled(pressed[i] ? 1.05f : 1.2f), METAL.Scaled(pressed[i] ? 0.75f : 0.85f));
    }
    for (int i = 0; i < key.count; ++i) {
        const glm::vec2 touch = key.touches[i];
        const glm::vec2 axis = glm::normalize(key.cups[i] - touch);
        painter.FillConvex(
            Shapes::RoundedBox(touch + glm::vec2(2, 3), axis, key.touchHalfSize, 6.0f),
            Palette::SHADOW.WithAlpha(0.2f));
        painter.FillConvex(
            Shapes::RoundedBox(touch, axis, key.touchHalfSize + glm::vec2(1.2f), 6.0f),
            Palette::INK);
        painter.FillConvexRadial(Shapes::RoundedBox(touch, axis, key.touchHalfSize, 5.0f),
                                 touch - glm::vec2(0.3f, 0.5f) * key.touchHalfSize.y,
                                 METAL.Scaled(1.2f), METAL.Scaled(0.8f));
    }
}

void InstrumentPainter::DrawBellMark() {
    const glm::vec2 centre = layout.BellMarkCentre();
    const glm::vec2 radii = layout.BellMarkRadii();
    painter.FillConvex(Shapes::Ellipse(centre + glm::vec2(4, 6), radii),
                       Palette::SHADOW.WithAlpha(0.16f));
    painter.FillConvex(Shapes::Ellipse(centre, radii + glm::vec2(2.5f)), Palette::DEEP);
    painter.FillConvexRadial(Shapes::Ellipse(centre, radii), centre - glm::vec2(0, radii.y * 0.5f),
                             Palette::WARM.Scaled(1.12f), Palette::WARM.Scaled(0.9f));
}

}  // namespace photos
