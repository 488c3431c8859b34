#pragma once

#include "catalogue/EnumNames.h"

/// How the 2D fingering chart is turned: `Normal` half-turned in the screen plane, `Rotated`
/// not turned. The chart and the photograph switch to the next kind when pressed.
enum class InstrumentDisplayKind { Normal = 0, Rotated = 1 };

template <>
struct EnumNames<InstrumentDisplayKind> {
    static constexpr std::array<std::pair<std::string_view, InstrumentDisplayKind>, 2> values{
        {{"Normal", InstrumentDisplayKind::Normal}, {"Rotated", InstrumentDisplayKind::Rotated}}};
};
