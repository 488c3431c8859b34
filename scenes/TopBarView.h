#pragma once

#include <string>
#include <vector>

#include "scenes/ViewPictures.h"

namespace engine {
class SceneObject;
class Button;
}  // namespace engine

namespace scenes {

/// One top bar of the main screen: the help and listen buttons on the left, the video and piano
/// buttons on the right, and the instrument and naming tabs below, each tab with its drop-down
/// triangle as first child. The 2D and the 3D version each have one; the 3D one is hidden in 2D.
class TopBarView {
public:
    static constexpr float HEIGHT = 260.0f;
    /// The strip that holds the icons and, in the 2D bar, the instrument name.
    static constexpr float ICON_ROW_HEIGHT = 150.0f;
    /// The tab row's centre above the bar's bottom edge.
    static constexpr float TAB_ROW_CENTRE = 56.0f;
    /// From either end of the icon row to the inner edge of its second icon.
    static constexpr float ICON_ROW_END_ROOM = 248.0f;

    struct Bar {
        engine::SceneObject* bar = nullptr;
        engine::Button* naming = nullptr;
        engine::Button* fingering = nullptr;
        engine::Button* help = nullptr;
        engine::Button* youTube = nullptr;
        engine::Button* piano = nullptr;
        engine::Button* listen = nullptr;
        /// "BtnPractice", named alike in both bars (the hidden bar's is never found).
        engine::Button* practice = nullptr;
    };

    /// "TopBar <version>" with "BtnNaming <version>", "BtnFingering <version>", `helpName`,
    /// "BtnYouTube <version>", "BtnPiano <version>" and "BtnListen" (the same name in both
    /// bars; only one bar is shown at a time); version is "2D" or "3D".
    static Bar Build(engine::SceneObject& canvas, const std::string& version,
                     const std::string& helpName, ViewPictures& pictures);

    /// "NotchStrip", `height` units of the bar's colour above its top edge: a bar that comes
    /// down below a notch leaves no strip of the screen's background above it.
    static void AddNotchStrip(engine::SceneObject& bar, float height);

private:
    /// A tab whose label takes one size with `labels`, the labels of the row's tabs.
    static engine::Button* Tab(engine::SceneObject* bar, const std::string& name,
                               const std::string& label, const std::vector<std::string>& labels,
                               float x, ViewPictures& pictures);
    static engine::Button* PracticeButton(engine::SceneObject* bar, ViewPictures& pictures);
    static engine::Button* IconButton(engine::SceneObject* bar, const std::string& name,
                                      const std::string& icon, float x, ViewPictures& pictures);
};

}  // namespace scenes
