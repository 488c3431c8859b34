#pragma once

#include <vector>

#include "layout/ObjectsAligner.h"

namespace engine {
class SceneObject;
class RectTransform;
class Button;
}  // namespace engine

namespace scenes {

/// The authored content of the main screen on the 1080 x 1920 reference canvas, in one of two
/// arrangements, whichever fits the window better, the chart's size first: upright (the chart
/// area above the staff, the piano in the staff's place while shown) or wide (chart area and
/// staff side by side, the piano turned upright along the right edge). MainScreenLayout places
/// the blocks every frame in the band below the top bar, keeping the bottom BANNER_HEIGHT units
/// free only while a banner is shown. The content: both top bars, the note name with the up and
/// down buttons, the variant panel, the fingering chart, the photograph, the play button, the
/// staff, the hidden "Piano" panel and the two drop-down pages with their entry templates.
/// Objects are named as the automation scripts expect ("BtnUp", "Hole3", "treble:C4", ...).
class MainScreenView {
public:
    static constexpr float BANNER_HEIGHT = 150.0f;
    /// How far the notch of a notched screen reaches in, in canvas units. Upright it is at the
    /// top, and the top bar comes down by this much; wide, the phone is turned one way or the
    /// other, so the notch is at a side, and the content keeps this far from both.
    static constexpr float NOTCH_DEPTH = -ObjectsAligner::NOTCHED_TOP_BAR_Y;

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
        /// "BtnPractice" of both top bars.
        std::vector<engine::Button*> practiceButtons;
        /// The arrangement built is the wide one.
        bool wide = false;
    };

    /// True when the wide arrangement suits the window better.
    static bool IsLandscape();

    /// Builds the screen under `canvas` and assigns every scene field of the OutputController,
    /// InputController and MainSceneController found on `controllerObject` (a missing one is
    /// skipped). Call while the scene is being built, before those components wake. Has the
    /// MainSceneController read the catalogues (or reads the instruments itself when there is
    /// none) for the staff-note names.
    static Objects Build(engine::SceneObject& canvas, engine::SceneObject& controllerObject);
};

}  // namespace scenes
