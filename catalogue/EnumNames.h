#pragma once

#include <array>
#include <string_view>
#include <utility>

/// Names of an enumeration's values, for reading values back from text. Specialise it next to
/// each enumeration that is read by name.
template <typename T>
struct EnumNames;
