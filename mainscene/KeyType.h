#pragma once

/// Colour class of a piano key.
enum class KeyType { White = 0, Black = 1 };
