#pragma once

#include "tools/photos/Colour.h"

namespace photos {

/// The colours of the fingering pictures, matching the app's calm palette.
struct Palette {
    static constexpr Colour PAPER = Colour::Hex(0xF6F2EA);
    static constexpr Colour INK = Colour::Hex(0x1F2A36);
    static constexpr Colour DEEP = Colour::Hex(0x1B3B4A);
    static constexpr Colour TEAL = Colour::Hex(0x2A7F7A);
    static constexpr Colour WARM = Colour::Hex(0xD59659);

    /// The inside of an open hole.
    static constexpr Colour HOLE = INK;
    /// The middle line of a finger, where it lies over a closed hole.
    static constexpr Colour SKIN = Colour::Hex(0xF0C7A8);
    static constexpr Colour SKIN_SHADE = Colour::Hex(0xD39A78);
    static constexpr Colour SKIN_OUTLINE = Colour::Hex(0x9C6A50);
    static constexpr Colour NAIL = Colour::Hex(0xF8E1D8);
    static constexpr Colour NAIL_EDGE = Colour::Hex(0xD9A896);
    static constexpr Colour SHADOW = Colour::Hex(0x000000, 50);
};

}  // namespace photos
