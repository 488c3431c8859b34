#pragma once

#include <string_view>

#include <glm/glm.hpp>

/// Layout numbers and preference keys shared across the main screen.
class Constants {
public:
    static constexpr std::string_view ACTIVE_INSTRUMENT_KEY = "CURRENT_INSTRUMENT";
    static constexpr int DEFAULT_INSTRUMENT = 0;
    static constexpr std::string_view ACTIVE_NAMING_PROPERTY_KEY = "CURRENT_NAMING_PROPERTY";
    static constexpr int DEFAULT_NAMING_PROPERTY = 0;
    /// 1 when the main screen was last switched to its 3D version, 0 for the 2D one.
    static constexpr std::string_view VERSION_3D_KEY = "VERSION_3D";
    /// Width-to-height ratio from which a screen counts as 3:4 (tablets).
    static constexpr float ASPECT_3_4 = 0.73f;

    // Piano keys, in canvas units. A black key hangs on the white key one semitone above it,
    // at this anchored position in that white key's frame.
    static constexpr glm::vec2 BLACKKEY_SPAWN_POSITION{13.0f, 100.3f};
    static constexpr float KEYSIZE_CHANGING_STEP = 20.0f;
    /// Black-to-white width ratio; the black width step is the white step times this.
    static constexpr float KEYSIZE_RELATION = 0.69505f;
    static constexpr float MAX_WHITEKEY_WIDTH = 280.0f;
    static constexpr float NORMAL_WHITEKEY_WIDTH = 172.65f;
    static constexpr float MIN_WHITEKEY_WIDTH = 138.34f;
    static constexpr float MAX_BLACKKEY_WIDTH = 194.614f;
    static constexpr float NORMAL_BLACKKEY_WIDTH = 120.0f;
    static constexpr float MIN_BLACKKEY_WIDTH = 89.23621f;
    static constexpr float MAX_BLACKKEY_POSITION_X = 23.0f;
    static constexpr float MIN_BLACKKEY_POSITION_X = 13.0f;
};
