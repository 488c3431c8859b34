// libFuzzer target: arbitrary bytes as a picture file (a fingering photo, a picture text).
// Decoding either refuses with a warning or gives pixels no larger than the limit, of the size
// the header declared; a header declaring more is never decoded at all.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/backend/PictureFiles.h"
#include "tests/fuzz/Promise.h"

using engine::PictureFiles;
using fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::CountComplaints(), true);
    (void)quiet;
    const std::span<const unsigned char> bytes(data, size);
    const auto declared = PictureFiles::DeclaredSize(bytes);
    fuzz::Complaints() = 0;
    const auto pixels = PictureFiles::Decode(bytes, "fuzz");
    if (!pixels) {
        Require(fuzz::Complaints() > 0);
        return 0;
    }
    Require(declared.has_value());
    Require(pixels->width == declared->x && pixels->height == declared->y);
    Require(pixels->width > 0 && pixels->width <= PictureFiles::MAX_SIDE);
    Require(pixels->height > 0 && pixels->height <= PictureFiles::MAX_SIDE);
    Require(pixels->argb.size() ==
            static_cast<std::size_t>(pixels->width) * static_cast<std::size_t>(pixels->height));
    return 0;
}
