#pragma once

#include "catalogue/EnumNames.h"

/// How a scene switch hides behind the full-screen overlay: before the load / after it.
enum class FadeTransitionType { None = 0, InOut = 1, In = 2, Out = 3 };

template <>
struct EnumNames<FadeTransitionType> {
    static constexpr std::array<std::pair<std::string_view, FadeTransitionType>, 4> values{
        {{"None", FadeTransitionType::None},
         {"InOut", FadeTransitionType::InOut},
         {"In", FadeTransitionType::In},
         {"Out", FadeTransitionType::Out}}};
};
