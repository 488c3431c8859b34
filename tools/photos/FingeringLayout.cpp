#include "tools/photos/FingeringLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace photos {

namespace {

constexpr int THUMB = FingeringLayout::THUMB_HOLE;
constexpr float DISTANT = 2000;  // further than any finger reaches out of the picture
constexpr float OUTSIDE_MARGIN = 8;
// The width of a finger's outline, kept off the open half of a half-closed hole.
constexpr float HALF_CLEARANCE = 1.5f;
constexpr int CAP_STEPS = 12;
constexpr int FLARE_STEPS = 8;
// The gap between the two small holes of a double hole.
constexpr float DOUBLE_HOLE_GAP = 7;
// The little finger's hole sits on the foot joint, turned towards the right hand.
constexpr float LITTLE_FINGER_HOLE_SHIFT = 0.22f;
constexpr float THUMB_INSET_X = 74;
// A key's touch: its half size along and across the finger, its gap to the body's edge and
// between the two touches of a double key; the cup's rim beyond the hole it closes.
constexpr glm::vec2 TOUCH_HALF_SIZE{15, 9};
constexpr float TOUCH_EDGE_GAP = 5;
constexpr float TOUCH_GAP = 3;
constexpr float CUP_RIM = 3.5f;
constexpr float BODY_TAPER = 0.92f;

// From a fingertip towards its hand: the left hand's fingers fan out to the right of the
// picture, the right hand's to the left, the thumb comes from below.
constexpr std::array<glm::vec2, FingeringLayout::HOLE_COUNT> FINGER_DIRECTIONS = {{
    {0.10f, 1.0f},
    {1.0f, -0.24f},
    {1.0f, -0.14f},
    {1.0f, -0.04f},
    {-1.0f, -0.14f},
    {-1.0f, -0.04f},
    {-1.0f, 0.06f},
    {-1.0f, 0.30f},
}};
constexpr std::array<float, FingeringLayout::HOLE_COUNT> FINGER_RADII = {
    24.0f, 21.0f, 22.0f, 20.5f, 21.0f, 22.0f, 20.5f, 18.0f};

}  // namespace

FingeringLayout::FingeringLayout(const InstrumentLook& look)
    : look(look), thumbInsetCentre(THUMB_INSET_X, HOLE_Y[THUMB]) {
    BuildProfile();
    BuildBocal();
}

void FingeringLayout::AddRow(float y, float halfWidth, bool ring) {
    profile.push_back({y, halfWidth, ring});
}

void FingeringLayout::AddBand(float top, float bottom, float halfWidth) {
    const float before = profile.empty() ? halfWidth : profile.back().halfWidth;
    AddRow(top, before);
    AddRow(top, halfWidth, true);
    AddRow(bottom, halfWidth);
}

void FingeringLayout::AddCap() {
    // A flat top with rounded corners, like the beak (or a bass's cap) seen from the front.
    const float beak = look.headHalfWidth * look.beakShare;
    const float corner = std::min(look.capHeight, 0.8f * beak);
    for (int step = 0; step <= CAP_STEPS; ++step) {
        const float angle = std::numbers::pi_v<float> / 2 * step / CAP_STEPS;
        AddRow(look.topY + corner * (1 - std::cos(angle)),
               beak - corner + corner * std::sin(angle));
    }
}

void FingeringLayout::BuildProfile() {
    const float head = look.headHalfWidth;
    AddCap();
    if (look.bocal) {
        // The cap that holds the pipe.
        const float capBottom = look.topY + look.capHeight;
        AddBand(capBottom, capBottom + 16, head);
    }
    AddRow(look.windowY - 20, head * 0.95f);
    if (look.decorativeBands) {
        AddBand(HEAD_SOCKET_TOP - 30, HEAD_SOCKET_TOP - 24, head + 1);
        AddRow(HEAD_SOCKET_TOP - 24, head);
    }
    AddRow(HEAD_SOCKET_TOP, head);
    AddBand(HEAD_SOCKET_TOP, BODY_TOP, head + look.socketStep);

    const float bodyBottom = look.bodyHalfWidth * BODY_TAPER;
    AddRow(BODY_TOP, look.bodyHalfWidth);
    AddRow(FOOT_SOCKET_TOP, bodyBottom);
    AddBand(FOOT_SOCKET_TOP, FOOT_TOP, bodyBottom + look.socketStep);

    AddRow(FOOT_TOP, look.footHalfWidth);
    const float flareStart = look.footHalfWidth * 0.97f;
    for (int step = 0; step <= FLARE_STEPS; ++step) {
        const float t = static_cast<float>(step) / FLARE_STEPS;
        const float y = BELL_FLARE_TOP + (BELL_BOTTOM - 6 - BELL_FLARE_TOP) * t;
        AddRow(y, flareStart + (look.bellHalfWidth - flareStart) * t * t);
    }
    if (look.decorativeBands) {
        AddBand(BELL_BOTTOM - 6, BELL_BOTTOM - 1, look.bellHalfWidth);
    }
    AddRow(BELL_BOTTOM, look.bellHalfWidth - 3);
}

void FingeringLayout::BuildBocal() {
    if (!look.bocal) {
        return;
    }
    // A cubic curve rising from the cap and bending over to the player's mouth on the left.
    const glm::vec2 p0(centreX, look.topY + 4);
    const glm::vec2 p1(centreX, 34);
    const glm::vec2 p2(centreX - 34, 20);
    const glm::vec2 p3(centreX - 104, 24);
    constexpr int STEPS = 32;
    for (int step = 0; step <= STEPS; ++step) {
        const float t = static_cast<float>(step) / STEPS;
        const float u = 1 - t;
        bocalPath.push_back(u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 +
                            t * t * t * p3);
    }
}

float FingeringLayout::HalfWidthAt(float y) const {
    if (y <= profile.front().y) {
        return profile.front().halfWidth;
    }
    for (std::size_t i = 1; i < profile.size(); ++i) {
        const ProfileRow& above = profile[i - 1];
        const ProfileRow& below = profile[i];
        if (y <= below.y && below.y > above.y) {
            const float t = (y - above.y) / (below.y - above.y);
            return above.halfWidth + (below.halfWidth - above.halfWidth) * t;
        }
    }
    return profile.back().halfWidth;
}

glm::vec2 FingeringLayout::HoleCentre(int hole) const {
    if (hole == THUMB) {
        return thumbInsetCentre;
    }
    const float y = HOLE_Y.at(hole);
    const float shift = hole == 7 ? -LITTLE_FINGER_HOLE_SHIFT * HalfWidthAt(y) : 0.0f;
    return {centreX + shift, y};
}

float FingeringLayout::HoleRadius(int hole) const {
    return IsDouble(hole) ? look.smallHoleRadius : look.RadiusOfHole(hole);
}

std::array<glm::vec2, 2> FingeringLayout::SmallHoleCentres(int hole) const {
    const glm::vec2 offset = FingerDirection(hole) * (look.smallHoleRadius + DOUBLE_HOLE_GAP / 2);
    return {HoleCentre(hole) + offset, HoleCentre(hole) - offset};
}

glm::vec2 FingeringLayout::FingerDirection(int hole) const {
    return glm::normalize(FINGER_DIRECTIONS.at(hole));
}

float FingeringLayout::FingerRadius(int hole) const {
    return FINGER_RADII.at(hole);
}

FingeringLayout::Key FingeringLayout::KeyOf(int hole) const {
    Key key;
    const glm::vec2 along = FingerDirection(hole);
    const bool isDouble = IsDouble(hole);
    key.count = isDouble ? 2 : 1;
    key.cups = isDouble ? SmallHoleCentres(hole)
                        : std::array<glm::vec2, 2>{HoleCentre(hole), HoleCentre(hole)};
    key.cupRadius = HoleRadius(hole) + CUP_RIM;
    key.touchHalfSize = TOUCH_HALF_SIZE;
    // On the finger's line, standing out just beyond the body's edge that the finger comes
    // over, so that neither the touches nor the finger hide the cups.
    const glm::vec2 centre = HoleCentre(hole);
    const float edge = centreX + (along.x < 0 ? -1.0f : 1.0f) * HalfWidthAt(centre.y);
    const float reach = std::abs(edge - centre.x) + TOUCH_EDGE_GAP + TOUCH_HALF_SIZE.x;
    const glm::vec2 middle = centre + along * (reach / std::max(std::abs(along.x), 0.1f));
    // The first touch above the second, one touch's width plus the gap apart.
    glm::vec2 across(along.y, -along.x);
    if (across.y > 0) {
        across = -across;
    }
    const float offset = isDouble ? TOUCH_HALF_SIZE.y + TOUCH_GAP / 2 : 0.0f;
    key.touches = {middle + across * offset, middle - across * offset};
    return key;
}

glm::vec2 FingeringLayout::FingertipCentre(int hole, bool half) const {
    const float radius = FingerRadius(hole);
    if (IsKeyed(hole)) {
        // The round tip ends on the touches' inner end, off the body; a half-pressing one stays
        // clear of the second touch.
        const Key key = KeyOf(hole);
        const glm::vec2 middle = (key.touches[0] + key.touches[1]) * 0.5f;
        const glm::vec2 tip = middle + FingerDirection(hole) * (radius - key.touchHalfSize.x);
        if (!half || key.count == 1) {
            return tip;
        }
        // Across the finger, its edge (outline included) stops at the second touch's edge.
        const glm::vec2 towardsFirst = glm::normalize(key.touches[0] - key.touches[1]);
        const float second = glm::dot(key.touches[1] - middle, towardsFirst);
        return tip + towardsFirst * (second + key.touchHalfSize.y + radius + HALF_CLEARANCE);
    }
    // Closed: the tip reaches a little past the hole. Half: the tip's edge, outline included,
    // stops on the hole's centre line, leaving the far half (or the far small hole) open.
    const float back = half ? radius + HALF_CLEARANCE : -CLOSED_OVERHANG * radius;
    return HoleCentre(hole) + FingerDirection(hole) * back;
}

glm::vec2 FingeringLayout::FingerBase(int hole, bool half) const {
    // Just past the edge of the picture the finger leaves by: a longer finger would only
    // cost drawing time.
    const glm::vec2 tip = FingertipCentre(hole, half);
    const glm::vec2 direction = FingerDirection(hole);
    const float margin = FingerRadius(hole) + OUTSIDE_MARGIN;
    float distance = DISTANT;
    if (direction.x != 0) {
        const float edge = direction.x > 0 ? WIDTH + margin : -margin;
        distance = std::min(distance, (edge - tip.x) / direction.x);
    }
    if (direction.y != 0) {
        const float edge = direction.y > 0 ? HEIGHT + margin : -margin;
        distance = std::min(distance, (edge - tip.y) / direction.y);
    }
    return tip + direction * distance;
}

glm::vec2 FingeringLayout::ThumbHoleOnBody() const {
    return {centreX, HOLE_Y[THUMB]};
}

glm::vec2 FingeringLayout::BellMarkCentre() const {
    return {centreX, BELL_BOTTOM + 4};
}

glm::vec2 FingeringLayout::BellMarkRadii() const {
    return {look.bellHalfWidth + 16, 17};
}

}  // namespace photos
