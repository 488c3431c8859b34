#pragma once

namespace engine {
class SceneObject;
}

namespace scenes {

/// The 2D/3D switch: "BtnVersion 2D" in the 2D top bar (showing "3D") and "BtnVersion 3D" in
/// the 3D one (showing "2D"), beside the help button, driven by a VersionSwitch on the object
/// "VersionSwitch".
class VersionSwitchView {
public:
    /// Call after the top bars are built.
    static void Build(engine::SceneObject& canvas);
};

}  // namespace scenes
