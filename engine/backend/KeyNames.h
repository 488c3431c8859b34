#pragma once

#include <string>

namespace engine {

/// The key names the backend gives Input, spelled exactly as it spells them: SDL's names ("A",
/// "1", "=", "Space", "Return", "PageUp", "Left Shift", "Keypad +").
class KeyNames {
public:
    /// Whether a key of the keyboard comes to Input under exactly this name ("a" and "equals"
    /// do not: the letter key is "A", the equals key "=").
    static bool IsKnown(const std::string& name);
    /// A few names that show how they are spelled, for messages.
    static constexpr const char* EXAMPLES = "A, 1, =, Space, Return, Escape, Up, PageUp, F1";
};

}  // namespace engine
