#pragma once

namespace scenes {

/// Every scene of the application, registered with the engine under the names the code loads.
class AppContent {
public:
    /// Registers InitScene and MainScene. `notchedScreen` lays the main screen out for a notched
    /// screen; without it the build's setting holds.
    static void Register(bool notchedScreen = false);
};

}  // namespace scenes
