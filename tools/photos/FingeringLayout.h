#pragma once

#include <array>
#include <vector>

#include <glm/vec2.hpp>

#include "tools/photos/InstrumentLook.h"

namespace photos {

/// Where everything of a fingering picture lies, in picture pixels (y down): the outline of
/// the instrument, its holes, the thumb inset and where each finger comes from. The picture
/// shows the instrument from the front as the player holds it: the left hand's fingers come
/// from the right of the picture onto holes 1 to 3, the right hand's from the left onto
/// holes 4 to 7. The thumb hole is at the back, so it is shown in a round inset beside the
/// head, seen from behind, with the thumb coming up from below. A keyed hole keeps its hole
/// under the key's cups; its finger presses the key's touches, which stand out beyond the
/// body's edge on the finger's side.
class FingeringLayout {
public:
    static constexpr int WIDTH = 360;
    static constexpr int HEIGHT = 960;
    static constexpr int HOLE_COUNT = 8;
    static constexpr int THUMB_HOLE = 0;

    /// One row of the instrument's outline; consecutive rows are joined by straight edges.
    struct ProfileRow {
        float y = 0;
        float halfWidth = 0;
        /// Drawn in the ring colour down to the next row.
        bool ring = false;
    };

    explicit FingeringLayout(const InstrumentLook& look);

    const InstrumentLook& Look() const { return look; }
    float CentreX() const { return centreX; }
    /// The outline from the top of the head to the bottom of the bell.
    const std::vector<ProfileRow>& Profile() const { return profile; }
    float HalfWidthAt(float y) const;
    float TopY() const { return profile.front().y; }
    float BottomY() const { return profile.back().y; }
    float WindowY() const { return look.windowY; }

    /// Centre of a hole (of the pair, for the double holes 6 and 7; of the inset's hole for
    /// the thumb).
    glm::vec2 HoleCentre(int hole) const;
    /// Radius of a single hole; of each small hole for 6 and 7.
    float HoleRadius(int hole) const;
    static bool IsDouble(int hole) { return hole == 6 || hole == 7; }
    /// The two small holes of 6 or 7, the one nearer the finger's hand first (that is the
    /// one a half-closed double hole has closed).
    std::array<glm::vec2, 2> SmallHoleCentres(int hole) const;

    /// The key of a keyed hole (InstrumentLook::keyedHoles): the cups over the hole (one per
    /// small hole of a double hole, paired in SmallHoleCentres' order) and a touch for each cup,
    /// where the finger presses it, near the body's edge on the finger's side. A single hole
    /// has one cup and one touch; the second entry repeats the first.
    struct Key {
        std::array<glm::vec2, 2> cups;
        float cupRadius = 0;
        std::array<glm::vec2, 2> touches;
        /// The touch's half size along the finger and across it.
        glm::vec2 touchHalfSize;
        int count = 1;
    };
    bool IsKeyed(int hole) const { return look.IsKeyed(hole); }
    Key KeyOf(int hole) const;

    /// Unit vector from a fingertip back towards its hand.
    glm::vec2 FingerDirection(int hole) const;
    /// Half the width of the finger that closes the hole.
    float FingerRadius(int hole) const;
    /// Centre of the rounded fingertip when the hole is closed or half-closed; on a keyed hole,
    /// on its touches (half: on the first touch only).
    glm::vec2 FingertipCentre(int hole, bool half) const;
    /// Where the finger is drawn from: on its line, just outside the edge of the picture.
    glm::vec2 FingerBase(int hole, bool half) const;

    glm::vec2 ThumbInsetCentre() const { return thumbInsetCentre; }
    float ThumbInsetRadius() const { return THUMB_INSET_RADIUS; }
    /// Where the thumb hole lies on the body, hidden behind it.
    glm::vec2 ThumbHoleOnBody() const;

    /// Centre and radii of the mark under the bell when a fingering closes the bell.
    glm::vec2 BellMarkCentre() const;
    glm::vec2 BellMarkRadii() const;

    /// The metal pipe of a bass from the top of the head to its mouthpiece; empty otherwise.
    const std::vector<glm::vec2>& BocalPath() const { return bocalPath; }

private:
    static constexpr float CENTRE_X = 214;
    static constexpr float THUMB_INSET_RADIUS = 58;
    static constexpr float HEAD_SOCKET_TOP = 206;
    static constexpr float BODY_TOP = 242;
    static constexpr float FOOT_SOCKET_TOP = 742;
    static constexpr float FOOT_TOP = 776;
    static constexpr float BELL_FLARE_TOP = 876;
    static constexpr float BELL_BOTTOM = 918;
    static constexpr std::array<float, HOLE_COUNT> HOLE_Y = {300, 318, 390, 462,
                                                             554, 626, 698, 806};
    /// How far past the hole a closing fingertip reaches, as a share of its radius.
    static constexpr float CLOSED_OVERHANG = 0.35f;

    void BuildProfile();
    void AddCap();
    void AddBand(float top, float bottom, float halfWidth);
    void AddRow(float y, float halfWidth, bool ring = false);
    void BuildBocal();

    InstrumentLook look;
    float centreX = CENTRE_X;
    glm::vec2 thumbInsetCentre;
    std::vector<ProfileRow> profile;
    std::vector<glm::vec2> bocalPath;
};

}  // namespace photos
