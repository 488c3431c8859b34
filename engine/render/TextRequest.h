#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

/// What a text needs laid out: its characters, the box it is drawn in and its size settings,
/// in pixels. Equal requests give the same layout.
struct TextRequest {
    std::string text;
    /// Texts that take turns with this one in the same box: best fit sizes it so that each of
    /// them would fit too.
    std::vector<std::string> together;
    bool bold = false;
    bool wrap = true;
    bool bestFit = false;
    int pixelSize = 0;
    int minPixelSize = 0;
    int boxWidth = 0;
    int boxHeight = 0;

    bool operator==(const TextRequest&) const = default;

    struct Hash {
        size_t operator()(const TextRequest& request) const;
    };
};

}  // namespace engine
