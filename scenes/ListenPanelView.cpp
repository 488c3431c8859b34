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
// Left to right across the strip, x of each centre from the strip's centre.
constexpr float NOTE_X = -385.0f;
constexpr glm::vec2 NOTE_SIZE{170.0f, 120.0f};
constexpr float CENTS_X = -232.0f;
constexpr glm::vec2 CENTS_SIZE{120.0f, 80.0f};
constexpr float SCALE_X = -20.0f;
constexpr glm::vec2 SCALE_SIZE{260.0f, 70.0f};
/// The scale picture's end ticks sit this far inside its ends.
constexpr float SCALE_END_INSET = 2.0f;
constexpr glm::vec2 NEEDLE_SIZE{10.0f, 84.0f};
constexpr float MATCH_X = 170.0f;
constexpr float MATCH_SIZE = 88.0f;
constexpr float REFERENCE_X = 350.0f;
constexpr glm::vec2 REFERENCE_SIZE{230.0f, 84.0f};
constexpr float STATUS_LEFT_INSET = 40.0f;
/// The status text ends short of the reference button.
constexpr float STATUS_RIGHT_INSET =
    960.0f * 0.5f - (REFERENCE_X - REFERENCE_SIZE.x * 0.5f) + 20.0f;

engine::Text* Label(engine::SceneObject* parent, const std::string& name, float x, glm::vec2 size,
                    float fontSize, bool bold) {
    engine::SceneObject* object =
        ButtonView::Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0.0f}, size);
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
    engine::SceneObject* panel = ButtonView::Element("ListenPanel", &chartArea, {0.5f, 0.0f},
                                                     {0.5f, 0.5f}, {0.0f, 0.0f}, SIZE);
    ButtonView::AddPicture(panel, pictures, "card_listen", Palette::DEEP, false);

    controllerObject.AddComponent<listen::Listener>();
    auto* view = controllerObject.AddComponent<listen::ListenPanelController>();
    view->listenPanel = panel;
    view->panelPosition = panel->GetRectTransform()->anchoredPosition;

    view->txtHeardNote = Label(panel, "TxtHeardNote", NOTE_X, NOTE_SIZE, 64.0f, true);
    view->txtHeardCents = Label(panel, "TxtHeardCents", CENTS_X, CENTS_SIZE, 44.0f, false);

    engine::SceneObject* scale = ButtonView::Element("TuningScale", panel, {0.5f, 0.5f},
                                                     {0.5f, 0.5f}, {SCALE_X, 0.0f}, SCALE_SIZE);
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
                                                     {MATCH_X, 0.0f}, {MATCH_SIZE, MATCH_SIZE});
    ButtonView::AddPicture(match, pictures, "button_disc", Palette::MATCH);
    ButtonView::AddIcon(match, pictures, "Icon", "icon_check", Palette::CREAM, MATCH_SIZE * 0.7f);
    view->matchMark = match;

    engine::SceneObject* status = SceneBuilder::Stretched(
        "TxtListenStatus", panel, {STATUS_LEFT_INSET, 0.0f, STATUS_RIGHT_INSET, 0.0f});
    view->txtListenStatus = SceneBuilder::AddText(status, "", 40.0f, Palette::CREAM);
    view->txtListenStatus->bestFit = true;
    view->txtListenStatus->minFontSize = 24.0f;

    engine::SceneObject* reference =
        ButtonView::Element("BtnReferencePitch", panel, {0.5f, 0.5f}, {0.5f, 0.5f},
                            {REFERENCE_X, 0.0f}, REFERENCE_SIZE);
    ButtonView::AddPicture(reference, pictures, "pill_tab", Palette::ACCENT, false);
    view->btnReferencePitch = ButtonView::MakeButton(reference);
    view->txtReferencePitch = Label(reference, "TxtReferencePitch", 0.0f,
                                    REFERENCE_SIZE - glm::vec2(24.0f, 8.0f), 38.0f, false);

    for (engine::Button* button : listenButtons) {
        view->btnListen.emplace_back(button);
        if (engine::SceneObject* icon = button->GetSceneObject().FindChild("Icon")) {
            view->listenIcons.emplace_back(icon->GetComponent<engine::Image>());
        }
    }
    panel->SetActive(false);
}

}  // namespace scenes
