#include "scenes/Screen3dView.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/ButtonView.h"
#include "scenes/CornerFollower.h"
#include "scenes/Instrument3dView.h"
#include "scenes/Palette.h"
#include "scenes/SceneBuilder.h"
#include "scenes/TopBarView.h"
#include "scenes/ViewPictures.h"

namespace scenes {

namespace {
constexpr float ICON_BUTTON = 124.0f;
constexpr float ICON = 84.0f;
/// The hands button and the label share the middle of the 3D bar's icon row.
constexpr float CENTRE_OFFSET = 84.0f;
constexpr glm::vec2 LABEL_SIZE{150.0f, 100.0f};
/// The inset, in the chart area's units from its centre: right of the model, below the
/// variant panel, left of the play button.
constexpr glm::vec2 INSET_CENTRE{108.0f, -50.0f};
constexpr glm::vec2 INSET_SIZE{200.0f, 330.0f};
constexpr glm::vec2 LABEL_UNDER_BUTTON{150.0f, 56.0f};
/// The model's own column, the chart's in the 2D version: the chart area's left part, clear of
/// the arrows, the variant panel, the inset and the panorama button right of it.
constexpr glm::vec2 MODEL_COLUMN_CENTRE{-312.0f, 0.0f};
constexpr glm::vec2 MODEL_COLUMN_SIZE{324.0f, 850.0f};

void BuildTopBarControls(engine::SceneObject& bar, ViewPictures& pictures) {
    const float row = -TopBarView::ICON_ROW_HEIGHT * 0.5f;
    engine::SceneObject* hands =
        ButtonView::Element("Btn3Dmode", &bar, {0.5f, 1.0f}, {0.5f, 0.5f}, {-CENTRE_OFFSET, row},
                            {ICON_BUTTON, ICON_BUTTON});
    ButtonView::AddIcon(hands, pictures, "Icon", "icon_hands", Palette::CREAM, ICON);
    ButtonView::MakeButton(hands);

    engine::SceneObject* label =
        ButtonView::Element("TextPositionCamera3DAlt", &bar, {0.5f, 1.0f}, {0.5f, 0.5f},
                            {CENTRE_OFFSET, row}, LABEL_SIZE);
    engine::Text* text = SceneBuilder::AddText(label, "", 52.0f, Palette::CREAM,
                                               engine::TextAnchor::MiddleCenter, true);
    text->bestFit = true;
    text->minFontSize = 24.0f;
    text->wrap = false;

    // Nothing is written here in a normal run; it stays an empty line at the bar's foot.
    engine::SceneObject* debug = ButtonView::Element("TextDebug", &bar, {0.5f, 0.0f}, {0.5f, 0.0f},
                                                     {0.0f, 0.0f}, {600.0f, 24.0f});
    SceneBuilder::AddText(debug, "", 18.0f, Palette::CREAM);
}
/// The viewpoint label under the top bar sits under the panorama button instead, at the foot
/// of the chart area, clear of the note name, its arrows and the model on every screen shape.
void FollowPanoramaButton(engine::SceneObject& canvas, engine::SceneObject& area) {
    engine::SceneObject* label = canvas.FindChild("TextPositionCamera3D");
    if (!label) {
        return;
    }
    engine::RectTransform* rect = label->GetRectTransform();
    rect->sizeDelta = LABEL_UNDER_BUTTON;
    auto* follower = label->AddComponent<CornerFollower>();
    follower->target = area.GetRectTransform();
    follower->scaleWithTarget = true;
    // The label's pivot is its top edge's middle.
    follower->offset = Instrument3dView::PANORAMA_CENTRE -
                       glm::vec2(0.0f, Instrument3dView::PANORAMA_BUTTON * 0.5f + 6.0f);
}

}  // namespace

void Screen3dView::Build(engine::SceneObject& canvas, bool is3D) {
    ViewPictures pictures;
    if (engine::SceneObject* area = canvas.FindChild("ChartArea")) {
        engine::SceneObject* background = SceneBuilder::Stretched("BackgroundLeft", area);
        SceneBuilder::AddImage(background, Palette::PAPER)->raycastTarget = false;
        background->SetSiblingIndex(0);
        if (is3D) {
            ButtonView::Element("ModelColumn", area, {0.5f, 0.5f}, {0.5f, 0.5f},
                                MODEL_COLUMN_CENTRE, MODEL_COLUMN_SIZE);
            ButtonView::Element("InsetView", area, {0.5f, 0.5f}, {0.5f, 0.5f}, INSET_CENTRE,
                                INSET_SIZE);
            FollowPanoramaButton(canvas, *area);
        }
    }
    if (engine::SceneObject* bar = canvas.FindChild("TopBar 3D")) {
        BuildTopBarControls(*bar, pictures);
    }
}

}  // namespace scenes
