#pragma once

#include <string_view>

/// Layout numbers and preference keys shared across the main screen.
class Constants {
public:
    static constexpr std::string_view ACTIVE_INSTRUMENT_KEY = "CURRENT_INSTRUMENT";
    static constexpr int DEFAULT_INSTRUMENT = 0;
    static constexpr std::string_view ACTIVE_NAMING_PROPERTY_KEY = "CURRENT_NAMING_PROPERTY";
    static constexpr int DEFAULT_NAMING_PROPERTY = 0;
};
