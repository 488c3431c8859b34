#include "tools/photos/InstrumentLook.h"

namespace photos {

namespace {

// How much the right hand's two upper holes differ between the fingering systems.
constexpr float SYSTEM_HOLE_STEP = 1.6f;

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

InstrumentLook InstrumentLook::Soprano() {
    InstrumentLook look;
    look.size = Size::Soprano;
    look.wood = Colour::Hex(0xE4C18C);  // maple
    look.ring = Colour::Hex(0xC99B62);
    look.holeRim = Colour::Hex(0x8A5F33);
    return look;
}

InstrumentLook InstrumentLook::Alto() {
    InstrumentLook look;
    look.size = Size::Alto;
    look.wood = Colour::Hex(0x8A4B2E);  // rosewood
    look.ring = Colour::Hex(0x6A3521);
    look.holeRim = Colour::Hex(0xE9C9A0);
    look.headHalfWidth = 46;
    look.bodyHalfWidth = 44;
    look.footHalfWidth = 39;
    look.bellHalfWidth = 47;
    look.holeRadius = 13;
    return look;
}

InstrumentLook InstrumentLook::Tenor() {
    InstrumentLook look;
    look.size = Size::Tenor;
    look.wood = Colour::Hex(0xB77B45);  // pearwood
    look.ring = Colour::Hex(0xEDE1C8);  // light turned rings
    look.holeRim = Colour::Hex(0x5E3A1C);
    look.headHalfWidth = 50;
    look.bodyHalfWidth = 48;
    look.footHalfWidth = 43;
    look.bellHalfWidth = 52;
    look.socketStep = 4;
    look.decorativeBands = true;
    look.holeRadius = 13.5f;
    look.smallHoleRadius = 7.8f;
    return look;
}

InstrumentLook InstrumentLook::Bass() {
    InstrumentLook look;
    look.size = Size::Bass;
    look.wood = Colour::Hex(0x4A3427);  // dark stained maple
    look.ring = Colour::Hex(0xE6D8BD);
    look.holeRim = Colour::Hex(0xE6D2B0);
    look.headHalfWidth = 56;
    look.bodyHalfWidth = 54;
    look.footHalfWidth = 49;
    look.bellHalfWidth = 57;
    look.socketStep = 4;
    look.topY = 104;
    look.capHeight = 9;
    look.beakShare = 1.0f;
    look.windowY = 160;
    look.bocal = true;
    look.decorativeBands = true;
    look.holeRadius = 14;
    look.smallHoleRadius = 8;
    return look;
}

InstrumentLook InstrumentLook::ForInstrument(std::string_view name) {
    InstrumentLook look;
    if (StartsWith(name, "Alto")) {
        look = Alto();
    } else if (StartsWith(name, "Tenor")) {
        look = Tenor();
    } else if (StartsWith(name, "Bass")) {
        look = Bass();
    } else {
        look = Soprano();
        look.known = StartsWith(name, "Soprano");
    }
    look.german = name.find("German") != std::string_view::npos;
    return look;
}

float InstrumentLook::RadiusOfHole(int hole) const {
    const float larger = holeRadius + SYSTEM_HOLE_STEP / 2;
    const float smaller = holeRadius - SYSTEM_HOLE_STEP / 2;
    if (hole == 4) {
        return german ? larger : smaller;
    }
    if (hole == 5) {
        return german ? smaller : larger;
    }
    return holeRadius;
}

}  // namespace photos
