#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
}

namespace scenes {

/// The templates of the 3D version: "3DInstrument" (the recorder, the hands with a pose per
/// hole string of the loaded catalogue, the panorama camera drawing into "ModelColumn", the
/// inset camera drawing into "InsetView", and the Manager3dMode that wires them in) and
/// "ButtonPanorama" (the round button that steps the viewpoints).
class Instrument3dView {
public:
    /// The panorama button's size, in the chart area's units.
    static constexpr float PANORAMA_BUTTON = 132.0f;
    /// The panorama button's centre from the chart area's lower left corner, in the chart
    /// area's units: right of the model's column, under the down arrow, high enough for the
    /// viewpoint label under it to clear the listening strip along the area's foot.
    static constexpr glm::vec2 PANORAMA_CENTRE{409.0f, 330.0f};

    /// Registers both templates with the engine.
    static void Register();
    /// Builds the 3D instrument under `root` with poses for `holeStrings`.
    static void BuildInstrument(engine::SceneObject& root,
                                const std::vector<std::string>& holeStrings);
    /// Every hole string of the loaded catalogue: the main scene controller's, or read now.
    static std::vector<std::string> CatalogueHoleStrings();

private:
    static void BuildCameras(engine::SceneObject& root);
    static void BuildPanoramaButton(engine::SceneObject& root);
};

}  // namespace scenes
