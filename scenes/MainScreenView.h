#pragma once

#include <vector>

namespace engine {
class SceneObject;
class RectTransform;
class Button;
}  // namespace engine

namespace scenes {

/// The authored content of the main screen, for a portrait 1080 x 1920 reference canvas that
/// also serves 3:4 to 9:18 screens, with a wide arrangement for screens at least
/// LANDSCAPE_MIN_ASPECT wide (chart and staff side by side, the piano turned upright along the
/// right edge): both top bars, the note name with the up and down buttons,
/// the variant panel, the fingering chart, the photograph, the play button, the staff, the two
/// drop-down pages with their entry templates, and an empty hidden "Piano" panel above the
/// banner strip (the bottom BANNER_HEIGHT units stay free). Objects are named as the
/// automation scripts expect ("BtnUp", "Hole3", "treble:C4", ...).
class MainScreenView {
public:
    static constexpr float BANNER_HEIGHT = 150.0f;
    /// Width over height from which the wide arrangement is used (5:4 and wider).
    static constexpr float LANDSCAPE_MIN_ASPECT = 1.25f;

    /// What the scene builder wires further: objects that start hidden, which a search by name
    /// would not find.
    struct Objects {
        engine::SceneObject* staff = nullptr;
        engine::SceneObject* piano = nullptr;
        engine::SceneObject* fingeringPage = nullptr;
        engine::SceneObject* namingPage = nullptr;
        /// The instrument and naming tabs of both top bars.
        std::vector<engine::Button*> fingeringTabs;
        std::vector<engine::Button*> namingTabs;
        engine::SceneObject* btnPlay = nullptr;
        engine::RectTransform* topBar2D = nullptr;
        engine::RectTransform* topBar3D = nullptr;
        engine::RectTransform* textPositionCamera3D = nullptr;
        engine::RectTransform* rectFlute = nullptr;
        engine::RectTransform* rectBtnImgPhoto = nullptr;
        engine::RectTransform* txtVariant = nullptr;
        engine::RectTransform* btnNotesType = nullptr;
        engine::SceneObject* chartArea = nullptr;
    };

    /// True when the window is wide enough for the wide arrangement.
    static bool IsLandscape();

    /// Builds the screen under `canvas` and assigns every scene field of the OutputController,
    /// InputController and MainSceneController found on `controllerObject` (a missing one is
    /// skipped). Call while the scene is being built, before those components wake. Has the
    /// MainSceneController read the catalogues (or reads the instruments itself when there is
    /// none) for the staff-note names.
    static Objects Build(engine::SceneObject& canvas, engine::SceneObject& controllerObject);
};

}  // namespace scenes
