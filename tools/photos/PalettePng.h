#pragma once

#include <filesystem>
#include <string>

#include <SDL.h>

namespace photos {

/// Stores an RGBA picture as a PNG of at most 256 colours with their transparency: about a
/// fifth of the full-colour file, decoded by every PNG reader back to RGBA. The palette and
/// the dithering that hides its steps come from libimagequant.
class PalettePng {
public:
    static constexpr int MAX_COLOURS = 256;
    /// How close to the full-colour picture the palette must come, 0-100 (libimagequant's
    /// quality scale); below the minimum the picture is refused rather than stored blotchy.
    static constexpr int MIN_QUALITY = 70;
    static constexpr int TARGET_QUALITY = 100;

    /// Writes picture (any pixel format) to file. False, with the reason in error, when it
    /// cannot be converted, quantised or written.
    static bool Save(SDL_Surface* picture, const std::filesystem::path& file, std::string& error);
};

}  // namespace photos
