#include "scenes/ListenPanelView.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "listen/ListenPanelController.h"
#include "listen/Listener.h"
#include "scenes/ButtonView.h"
#include "scenes/Palette.h"
#include "scenes/SceneBuilder.h"

namespace scenes {

namespace {
// The strip's inside in three columns, x of each centre and y of each row from the strip's
// centre: the heard note on the left, the cents over the scale in the middle, the match mark
// over the reference pitch button on the right.
constexpr glm::vec2 HALF = ListenPanelView::SIZE * 0.5f;
constexpr float INSET = 16.0f;
constexpr float ROW_Y = 44.0f;
constexpr glm::vec2 NOTE_SIZE{140.0f, ListenPanelView::SIZE.y - 2.0f * INSET};
constexpr float NOTE_X = -HALF.x + INSET + NOTE_SIZE.x * 0.5f;
constexpr float MIDDLE_X = -45.0f;
constexpr glm::vec2 CENTS_SIZE{210.0f, 72.0f};
constexpr glm::vec2 SCALE_SIZE{210.0f, 42.0f};
/// The scale picture's end ticks sit 2 of its 400 units inside its ends.
constexpr float SCALE_END_INSET = SCALE_SIZE.x * 2.0f / 400.0f;
constexpr glm::vec2 NEEDLE_SIZE{10.0f, 60.0f};
constexpr glm::vec2 REFERENCE_SIZE{230.0f, 72.0f};
constexpr float RIGHT_X = HALF.x - INSET - REFERENCE_SIZE.x * 0.5f;
constexpr float MATCH_SIZE = 76.0f;
/// Beside the reference button the status text ends where the middle column does; without
/// it, the text has the whole strip.
constexpr glm::vec4 STATUS_INSETS{INSET, INSET, HALF.x - MIDDLE_X - CENTS_SIZE.x * 0.5f, INSET};
constexpr glm::vec4 STATUS_ALONE_INSETS{INSET, INSET, INSET, INSET};

engine::Text* Label(engine::SceneObject* parent, const std::string& name, glm::vec2 position,
                    glm::vec2 size, float fontSize, bool bold) {
    engine::SceneObject* object =
        ButtonView::Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    engine::Text* text = SceneBuilder::AddText(object, "", fontSize, Palette::CREAM,
                                               engine::TextAnchor::MiddleCenter, bold);
    text->bestFit = true;
    text->minFontSize = fontSize * 0.5f;
    text->wrap = false;
    return text;
}
}  // namespace

void ListenPanelView::Build(engine::SceneObject& chartArea, engine::SceneObject& controllerObject,
                            const std::vector<engine::Button*>& listenButtons,
                            ViewPictures& pictures) {
    // In the chart area's lower right corner, beside the chart and below the play button.
    engine::SceneObject* panel = ButtonView::Element("ListenPanel", &chartArea, {1.0f, 0.0f},
                                                     {1.0f, 0.0f}, {0.0f, 0.0f}, SIZE);
    ButtonView::AddPicture(panel, pictures, "card_listen", Palette::DEEP, false);

    controllerObject.AddComponent<listen::Listener>();
    auto* view = controllerObject.AddComponent<listen::ListenPanelController>();
    view->listenPanel = panel;

    view->txtHeardNote = Label(panel, "TxtHeardNote", {NOTE_X, 0.0f}, NOTE_SIZE, 64.0f, true);
    view->txtHeardCents =
        Label(panel, "TxtHeardCents", {MIDDLE_X, ROW_Y}, CENTS_SIZE, 44.0f, false);

    engine::SceneObject* scale = ButtonView::Element("TuningScale", panel, {0.5f, 0.5f},
                                                     {0.5f, 0.5f}, {MIDDLE_X, -ROW_Y}, SCALE_SIZE);
    ButtonView::AddPicture(scale, pictures, "listen_scale", Palette::CREAM, false);
    engine::SceneObject* needle = ButtonView::Element("TuningNeedle", scale, {0.5f, 0.5f},
                                                      {0.5f, 0.5f}, {0.0f, 0.0f}, NEEDLE_SIZE);
    SceneBuilder::AddImage(needle, Palette::WARM);
    view->tuningScale = scale;
    view->tuningNeedle = needle->GetRectTransform();
    view->needleTravel = SCALE_SIZE.x * 0.5f - SCALE_END_INSET;
    view->listeningIconColor = Palette::WARM;
    view->idleIconColor = Palette::CREAM;

    engine::SceneObject* match = ButtonView::Element("MatchMark", panel, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                     {RIGHT_X, ROW_Y}, {MATCH_SIZE, MATCH_SIZE});
    ButtonView::AddPicture(match, pictures, "button_disc", Palette::MATCH);
    ButtonView::AddIcon(match, pictures, "Icon", "icon_check", Palette::CREAM, MATCH_SIZE * 0.7f);
    view->matchMark = match;

    engine::SceneObject* status = SceneBuilder::Stretched("TxtListenStatus", panel, STATUS_INSETS);
    view->txtListenStatus = SceneBuilder::AddText(status, "", 40.0f, Palette::CREAM);
    view->txtListenStatus->bestFit = true;
    // Well below the sizes the messages fit at, so none is drawn smaller than it can be read.
    view->txtListenStatus->minFontSize = 22.0f;
    view->statusInsets = STATUS_INSETS;
    view->statusAloneInsets = STATUS_ALONE_INSETS;

    engine::SceneObject* reference = ButtonView::Element(
        "BtnReferencePitch", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {RIGHT_X, -ROW_Y}, REFERENCE_SIZE);
    ButtonView::AddPicture(reference, pictures, "pill_tab", Palette::ACCENT, false);
    view->btnReferencePitch = ButtonView::MakeButton(reference);
    view->txtReferencePitch = Label(reference, "TxtReferencePitch", {0.0f, 0.0f},
                                    REFERENCE_SIZE - glm::vec2(16.0f, 8.0f), 36.0f, false);

    for (engine::Button* button : listenButtons) {
        view->btnListen.emplace_back(button);
        if (engine::SceneObject* icon = button->GetSceneObject().FindChild("Icon")) {
            view->listenIcons.emplace_back(icon->GetComponent<engine::Image>());
        }
    }
    panel->SetActive(false);
}

}  // namespace scenes
