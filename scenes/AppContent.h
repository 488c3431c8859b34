#pragma once

namespace scenes {

/// Every scene of the application, registered with the engine under the names the code loads.
class AppContent {
public:
    /// Registers InitScene and MainScene. `notchedScreen` lays the main screen out for a notched
    /// screen; without it the build's setting holds. `is3D` opens the main screen in its 3D
    /// version whatever the preferences say.
    static void Register(bool notchedScreen = false, bool is3D = false);
};

}  // namespace scenes
