#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "scenes/ViewPictures.h"

namespace engine {
class SceneObject;
class Button;
}  // namespace engine

namespace scenes {

/// The listening strip "ListenPanel", hidden until Listen is switched on: a card inside the
/// chart area's lower right corner, clear of the hole chart and the play button, so that it
/// stays on screen and off the staff and the piano wherever the layout puts the chart area, with
/// the heard note "TxtHeardNote", its cents "TxtHeardCents", the scale "TuningScale" with its
/// needle "TuningNeedle" (−50 to +50 cents), "MatchMark", the hint or trouble text
/// "TxtListenStatus" and the reference pitch button "BtnReferencePitch".
class ListenPanelView {
public:
    static constexpr glm::vec2 SIZE{640.0f, 180.0f};

    /// Builds the strip under `chartArea` and adds a Listener and a ListenPanelController to
    /// `controllerObject`, wired to the strip and to `listenButtons` (one per top bar). Call while
    /// the scene is being built, after the main screen's controllers were added.
    static void Build(engine::SceneObject& chartArea, engine::SceneObject& controllerObject,
                      const std::vector<engine::Button*>& listenButtons, ViewPictures& pictures);
};

}  // namespace scenes
