#include "version3d/HandAnimatorManager.h"

#include <array>
#include <utility>

#include "engine/input/Input.h"

namespace Version3D {

namespace {
/// The keys in the order they are tested; the first one pressed this frame wins.
constexpr std::array<std::pair<const char*, int>, 12> STATE_KEYS = {{{"`", 0},
                                                                     {"1", 1},
                                                                     {"2", 2},
                                                                     {"3", 3},
                                                                     {"4", 4},
                                                                     {"5", 5},
                                                                     {"6", 6},
                                                                     {"7", 7},
                                                                     {"8", 8},
                                                                     {"9", 9},
                                                                     {"0", 10},
                                                                     {"I", 100}}};
}  // namespace

void HandAnimatorManager::Update() {
    for (const auto& [key, state] : STATE_KEYS) {
        if (engine::Input::GetKeyDown(key)) {
            currentState = state;
            break;
        }
    }
    Apply(engine::Input::GetMouseButton(0), engine::Input::GetMouseButton(1));
}

}  // namespace Version3D
