#pragma once

#include <set>
#include <string>
#include <string_view>

#include "tools/photos/Colour.h"

namespace photos {

/// How one instrument of the catalogue is drawn: its wood, its proportions and the sizes of
/// its holes. Every instrument keeps the holes at the same heights in the picture, so that a
/// learner moving between instruments finds each finger where it was.
struct InstrumentLook {
    enum class Size { Soprano, Alto, Tenor, Bass };

    Size size = Size::Soprano;
    /// German fingering: the fourth finger hole is the larger one of the right hand's first
    /// two, where the baroque system has the larger fifth.
    bool german = false;
    /// False when the instrument name gave no size and the soprano look was taken.
    bool known = true;

    Colour wood;
    /// The joint sockets and decorative bands.
    Colour ring;
    /// The lip around each hole, chosen to stand out from the wood.
    Colour holeRim;

    /// Half widths in picture pixels.
    float headHalfWidth = 42;
    float bodyHalfWidth = 40;
    float footHalfWidth = 36;
    float bellHalfWidth = 44;
    /// How far the joint sockets stand out from the body.
    float socketStep = 3;

    /// Top of the head (of the cap on a bass), and the height of its rounding.
    float topY = 22;
    float capHeight = 16;
    /// The beak's width at the top as a share of the head's.
    float beakShare = 0.72f;
    /// Centre of the window in the head.
    float windowY = 122;
    /// A bass is blown through a bent metal pipe above the head.
    bool bocal = false;
    /// Extra thin bands (turned rings) on the larger instruments.
    bool decorativeBands = false;

    /// Radius of the single finger holes 1 to 5 and of the thumb hole.
    float holeRadius = 12.5f;
    /// Radius of each small hole of the doubles 6 and 7.
    float smallHoleRadius = 7.5f;

    /// The holes closed by keys (from the catalogue's keyedHoles); a key on a double hole is a
    /// double key, one touch for each small hole.
    std::set<int> keyedHoles;
    bool IsKeyed(int hole) const { return keyedHoles.count(hole) > 0; }

    /// The look for a catalogue instrument name ("SopranoBaroque", "AltoGerman", ...): the
    /// size from its first word, the fingering system from "German". An unknown size gives
    /// the soprano look with `known` false.
    static InstrumentLook ForInstrument(std::string_view name);
    /// The radius of a single hole (0 to 5), with the German or baroque difference on 4 and 5.
    float RadiusOfHole(int hole) const;

private:
    static InstrumentLook Soprano();
    static InstrumentLook Alto();
    static InstrumentLook Tenor();
    static InstrumentLook Bass();
};

}  // namespace photos
