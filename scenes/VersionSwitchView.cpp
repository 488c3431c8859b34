#include "scenes/VersionSwitchView.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scenes/ButtonView.h"
#include "scenes/Palette.h"
#include "scenes/SceneBuilder.h"
#include "scenes/TopBarView.h"
#include "scenes/ViewPictures.h"
#include "version3d/VersionSwitch.h"

namespace scenes {

namespace {
constexpr glm::vec2 SWITCH_SIZE{96.0f, 84.0f};
/// At the left end of the tab row, clear of the instrument tab.
constexpr glm::vec2 SWITCH_POSITION{16.0f + SWITCH_SIZE.x * 0.5f, TopBarView::TAB_ROW_CENTRE};
}  // namespace

void VersionSwitchView::Build(engine::SceneObject& canvas) {
    ViewPictures pictures;
    auto* control =
        engine::SceneObject::Create("VersionSwitch")->AddComponent<Version3D::VersionSwitch>();
    for (const auto& [bar, other] : {std::pair{"2D", "3D"}, std::pair{"3D", "2D"}}) {
        engine::SceneObject* topBar = canvas.FindChild(std::string("TopBar ") + bar);
        if (!topBar) {
            continue;
        }
        engine::SceneObject* button =
            ButtonView::Element(std::string("BtnVersion ") + bar, topBar, {0.0f, 0.0f},
                                {0.5f, 0.5f}, SWITCH_POSITION, SWITCH_SIZE);
        ButtonView::AddPicture(button, pictures, "pill_tab", Palette::ACCENT, false);
        engine::Text* label =
            SceneBuilder::AddText(SceneBuilder::Stretched("Label", button), other, 40.0f,
                                  Palette::CREAM, engine::TextAnchor::MiddleCenter, true);
        label->wrap = false;
        control->buttons.emplace_back(ButtonView::MakeButton(button));
    }
}

}  // namespace scenes
