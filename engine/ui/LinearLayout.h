#pragma once

namespace engine {

class LayoutGroup;

/// The arithmetic shared by the horizontal and vertical groups: places the children along one
/// axis (0 = x, left to right; 1 = y, top to bottom).
class LinearLayout {
public:
    static void Arrange(LayoutGroup& group, int axis);
};

}  // namespace engine
