#pragma once

namespace engine {
class SceneObject;
}

namespace scenes {

/// What the main screen holds for its 3D version: the chart's own background "BackgroundLeft"
/// (first in the chart area, hidden by the 3D version so that the 3D view shows), the 3D top
/// bar's hands button "Btn3Dmode" with the viewpoint label "TextPositionCamera3DAlt" and the
/// debug text "TextDebug", and in the 3D version the frames "ModelColumn" and "InsetView" that
/// the panorama and inset cameras draw into.
class Screen3dView {
public:
    /// Call after MainScreenView::Build on the same canvas.
    static void Build(engine::SceneObject& canvas, bool is3D);
};

}  // namespace scenes
