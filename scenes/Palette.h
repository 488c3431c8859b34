#pragma once

#include <glm/glm.hpp>

/// The app's one calm palette: warm paper, deep ink and a teal accent.
class Palette {
public:
    static constexpr glm::vec4 PAPER{0.965f, 0.949f, 0.918f, 1.0f};         // #F6F2EA
    static constexpr glm::vec4 INK{0.122f, 0.165f, 0.212f, 1.0f};           // #1F2A36
    static constexpr glm::vec4 INK_SOFT{0.365f, 0.404f, 0.447f, 1.0f};      // #5D6772
    static constexpr glm::vec4 DEEP{0.106f, 0.231f, 0.290f, 1.0f};          // #1B3B4A
    static constexpr glm::vec4 ACCENT{0.165f, 0.498f, 0.478f, 1.0f};        // #2A7F7A
    static constexpr glm::vec4 ACCENT_LIGHT{0.843f, 0.914f, 0.906f, 1.0f};  // #D7E9E7
    static constexpr glm::vec4 CREAM{0.965f, 0.949f, 0.918f, 1.0f};
    static constexpr glm::vec4 WARM{0.835f, 0.588f, 0.349f, 1.0f};  // #D59659
    /// A heard note that matches: a clear, friendly green.
    static constexpr glm::vec4 MATCH{0.298f, 0.686f, 0.420f, 1.0f};  // #4CAF6B
};
