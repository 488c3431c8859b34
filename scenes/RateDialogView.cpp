#include "scenes/RateDialogView.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "layout/FitByHeightScaler.h"
#include "packages/rateprompt/RateBox.h"
#include "packages/rateprompt/RateDialog.h"
#include "scenes/Palette.h"
#include "scenes/SceneBuilder.h"

namespace scenes {

namespace {

constexpr glm::vec2 CENTRE{0.5f, 0.5f};
constexpr glm::vec2 CARD_SIZE{860.0f, 1100.0f};
constexpr float CARD_MARGIN = 60.0f;
constexpr glm::vec2 BUTTON_SIZE{740.0f, 130.0f};
constexpr glm::vec4 BACKDROP{Palette::INK.x, Palette::INK.y, Palette::INK.z, 0.6f};
constexpr glm::vec4 CLEAR{1.0f, 1.0f, 1.0f, 0.0f};

struct ButtonStyle {
    const char* name;
    float y;
    glm::vec4 fill;
    const char* picture;
    glm::vec4 ink;
    float fontSize;
    bool bold;
};

engine::Button* AddButton(engine::SceneObject* card, const ButtonStyle& style,
                          engine::Ref<engine::Text>& label) {
    engine::SceneObject* object =
        SceneBuilder::Element(style.name, card, CENTRE, {0.0f, style.y}, BUTTON_SIZE);
    SceneBuilder::AddImage(object, style.fill, style.picture);
    auto* button = object->AddComponent<engine::Button>();
    label = SceneBuilder::AddText(
        SceneBuilder::Stretched("Label", object, {30.0f, 0.0f, 30.0f, 0.0f}), "", style.fontSize,
        style.ink, engine::TextAnchor::MiddleCenter, style.bold);
    label->bestFit = true;
    return button;
}

// Scene texts for a start where the phrase table has none: the English phrases.
void PlaceRateBox(engine::SceneObject* dialog) {
    auto* rateBox = engine::SceneObject::Create("RateBox")->AddComponent<rateprompt::RateBox>();
    rateBox->title = "Enjoying Fingerhole?";
    rateBox->message =
        "If Fingerhole helps you learn your fingerings, please take a moment to rate it. It "
        "helps us a lot. Thank you!";
    rateBox->rateButton = "Rate now";
    rateBox->postponeButton = "Later";
    rateBox->rejectButton = "No, thanks";
    // Ask only people who have come back: the third start, two days after installation, and
    // a day's rest after "Later". The main scene already waits ten seconds before asking.
    rateBox->minSessions = 3;
    rateBox->minCustomEvents = 0;
    rateBox->delayAfterInstallHours = 48.0;
    rateBox->delayAfterLaunchHours = 0.0;
    rateBox->postponeCooldownHours = 24.0;
    // No connection can be detected on every platform this runs on; the store page opened by
    // "Rate now" tells an offline user so itself, and the dialog asks for nothing else online.
    rateBox->requiresInternet = false;
    rateBox->androidPackageId = "org.fingerhole.app";
    // Filled in once the app is listed in the iOS store.
    rateBox->iosAppId = "";
    rateBox->usePlatformDialog = false;
    rateBox->customDialog = dialog;
}

}  // namespace

engine::SceneObject* RateDialogView::Build(engine::SceneObject& parentCanvas) {
    engine::SceneObject* root = SceneBuilder::Stretched("RateDialog", &parentCanvas);
    root->SetActive(false);
    // The backdrop catches every tap: the screen behind waits for an answer.
    SceneBuilder::AddImage(root, BACKDROP);
    auto* dialog = root->AddComponent<rateprompt::RateDialog>();

    engine::SceneObject* card =
        SceneBuilder::Element("Card", root, CENTRE, {0.0f, 0.0f}, CARD_SIZE);
    SceneBuilder::AddImage(card, Palette::PAPER, "Pictures/rate_card");
    // A wide screen is less tall than the card: it shrinks to fit with a margin.
    auto* fit = card->AddComponent<::MainScene::FitByHeightScaler>();
    fit->_padding = static_cast<int>(2.0f * CARD_MARGIN);
    fit->_canvas = parentCanvas.GetRectTransform();

    SceneBuilder::AddImage(
        SceneBuilder::Element("Icon", card, CENTRE, {0.0f, 410.0f}, {170.0f, 170.0f}),
        glm::vec4(1.0f), "Pictures/rate_star");
    dialog->title = SceneBuilder::AddText(
        SceneBuilder::Element("Title", card, CENTRE, {0.0f, 265.0f}, {780.0f, 100.0f}), "", 60.0f,
        Palette::INK, engine::TextAnchor::MiddleCenter, true);
    dialog->title->bestFit = true;
    dialog->message = SceneBuilder::AddText(
        SceneBuilder::Element("Message", card, CENTRE, {0.0f, 70.0f}, {740.0f, 240.0f}), "", 42.0f,
        Palette::INK_SOFT);
    dialog->message->bestFit = true;

    dialog->rateButton = AddButton(
        card,
        {"BtnRate", -170.0f, Palette::ACCENT, "Pictures/rate_button", Palette::CREAM, 48.0f, true},
        dialog->rateLabel);
    dialog->postponeButton = AddButton(card,
                                       {"BtnPostpone", -325.0f, Palette::ACCENT_LIGHT,
                                        "Pictures/rate_button", Palette::DEEP, 46.0f, false},
                                       dialog->postponeLabel);
    dialog->rejectButton =
        AddButton(card, {"BtnReject", -468.0f, CLEAR, "", Palette::INK_SOFT, 42.0f, false},
                  dialog->rejectLabel);

    PlaceRateBox(root);
    return root;
}

}  // namespace scenes
