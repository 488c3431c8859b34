#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "mainscene/INotePoser.h"

namespace engine {
class Animator;
class Button;
class MeshRenderer;
class SceneObject;
}  // namespace engine

namespace Version3D {

class ControlCamera;

/// The controller of the 3D instrument, travelling inside its template. When enabled it becomes
/// the scene's 3D mode manager, adds the panorama button, hides the 2D chart's buttons and hands
/// the model's hole objects to the chart view, which from then on draws every fingering on the
/// model and calls PlayNote with its hole string.
class Manager3dMode : public engine::Component, public INotePoser {
public:
    /// The manager of the running scene; reads as absent until one is enabled and once it has
    /// been destroyed. Never cleared by code.
    static engine::Ref<Manager3dMode> Instance;

    /// The model's hole objects in hole-number order, each with the chart view's cover structure.
    std::vector<engine::Ref<engine::SceneObject>> holes;
    /// The hands' animator: a state per hole string of the catalogue, and "None".
    engine::Ref<engine::Animator> _animator;
    /// The drawn mesh of the hands, switched by the 3D-mode button.
    engine::Ref<engine::MeshRenderer> handsMesh;

    /// Puts the hands into the pose of a fingering: the state named exactly `nameNote`, or
    /// "None" for the empty string. A string with no state keeps the pose there is (one warning
    /// per string).
    void PlayNote(const std::string& nameNote) override;
    /// The camera moves to its next viewpoint.
    void OnClickPanorama();
    /// Hides and shows the hands on alternate presses.
    void OnButton3dMode();

    int NumMod() const { return numMod; }
    void DumpFields(nlohmann::json& out) const override;

protected:
    void OnEnable() override;

private:
    void Create3dMode();
    void AddPanoramaButton();
    void HideReplacedObjects();
    void HandHolesToChartView();

    engine::Ref<engine::Button> button3DMode;
    engine::Ref<engine::Button> buttonPanorama;
    int numMod = 0;
    engine::Ref<ControlCamera> controlCamera;
    /// Hole strings already reported as having no pose.
    std::set<std::string> reportedStates;
};

}  // namespace Version3D
