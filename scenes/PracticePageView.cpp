#include "scenes/PracticePageView.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "layout/FitInsideScaler.h"
#include "listen/Listener.h"
#include "mainscene/HoleLook.h"
#include "practice/PracticeController.h"
#include "practice/PracticeKeys.h"
#include "scenes/ButtonView.h"
#include "scenes/HoleChartView.h"
#include "scenes/MainScreenView.h"
#include "scenes/Palette.h"
#include "scenes/SceneBuilder.h"
#include "scenes/StaffView.h"

namespace scenes {

namespace {
constexpr glm::vec4 BACKDROP{0.122f, 0.165f, 0.212f, 0.55f};
constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec2 CARD_SIZE{1000.0f, 1640.0f};
constexpr float HEADER_HEIGHT = 140.0f;
constexpr float CLOSE_SIZE = 108.0f;
constexpr glm::vec2 DRILL_BUTTON{760.0f, 140.0f};
constexpr glm::vec2 RANGE_BUTTON{420.0f, 110.0f};
constexpr glm::vec2 ANSWER_BUTTON{420.0f, 112.0f};
constexpr glm::vec2 ACTION_BUTTON{420.0f, 120.0f};
/// The line under "play it" on the choice of drill when the microphone does not open.
constexpr float NO_MICROPHONE_HEIGHT = 90.0f;
/// The staff card is drawn at the main screen's size and scaled down.
constexpr glm::vec2 STAFF_SIZE{960.0f, 470.0f};
constexpr float STAFF_SCALE = 0.52f;
constexpr float CHART_SCALE = 0.9f;
/// Where the charts' centres sit, from the body's centre: the learner's (or the hint's) on the
/// left, the right fingering beside it.
constexpr float LEARNER_CHART_X = -350.0f;
constexpr float ANSWER_CHART_X = -75.0f;
constexpr float CHART_Y = -80.0f;
/// The hint's card covers the drawing (the thumb hole beside it included), a little narrower
/// than the chart's frame and centred on it.
constexpr glm::vec2 HINT_SIZE{260.0f, HoleChartView::SIZE.y};
constexpr float HINT_X = LEARNER_CHART_X + 10.0f;
constexpr float HINT_ICON_SIZE = 150.0f;
/// The column right of the charts that holds the staff and the buttons.
constexpr float RIGHT_COLUMN_X = 230.0f;
/// Where Check, or in "play it" Skip, sits in that column.
constexpr float CHECK_Y = -620.0f;

engine::Text* Label(engine::SceneObject* parent, const std::string& name, glm::vec2 position,
                    glm::vec2 size, const std::string& text, float fontSize, glm::vec4 color,
                    bool bold = false) {
    engine::SceneObject* object = SceneBuilder::Element(name, parent, {0.5f, 1.0f}, position, size);
    engine::Text* label = SceneBuilder::AddText(object, text, fontSize, color,
                                                engine::TextAnchor::MiddleCenter, bold);
    label->bestFit = true;
    label->minFontSize = fontSize * 0.5f;
    label->raycastTarget = false;
    return label;
}

/// A pill button with a centred label; the label's text element is returned through `text`.
engine::Button* PillButton(engine::SceneObject* parent, const std::string& name, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, const std::string& caption,
                           glm::vec4 color, ViewPictures& pictures, engine::Text** text = nullptr) {
    engine::SceneObject* button =
        ButtonView::Element(name, parent, anchor, {0.5f, 0.5f}, position, size);
    ButtonView::AddPicture(button, pictures, "pill_tab", color, false);
    engine::SceneObject* labelObject =
        SceneBuilder::Stretched("Label", button, {24.0f, 0.0f, 24.0f, 0.0f});
    engine::Text* label = SceneBuilder::AddText(labelObject, caption, 44.0f, Palette::CREAM,
                                                engine::TextAnchor::MiddleCenter, true);
    label->bestFit = true;
    label->minFontSize = 24.0f;
    label->wrap = false;
    label->raycastTarget = false;
    if (text) {
        *text = label;
    }
    return ButtonView::MakeButton(button);
}

struct ChartParts {
    engine::SceneObject* root = nullptr;
    std::vector<engine::SceneObject*> holes;
};

ChartParts Chart(engine::SceneObject* panel, const std::string& name, float x,
                 ViewPictures& pictures) {
    engine::SceneObject* frame = ButtonView::Element(name, panel, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                     {x, CHART_Y}, HoleChartView::SIZE);
    frame->GetRectTransform()->localScale = glm::vec3(CHART_SCALE, CHART_SCALE, 1.0f);
    const HoleChartView::Chart chart =
        HoleChartView::Build(*frame, -HoleChartView::SIZE.x * 0.5f, pictures);
    return {frame, chart.holes};
}

/// The card over the learner chart's place in "play it", until the learner asks to see the
/// note's fingering there.
engine::Button* HintCover(engine::SceneObject* panel, ViewPictures& pictures) {
    engine::SceneObject* cover = ButtonView::Element("BtnShowFingering", panel, {0.5f, 0.5f},
                                                     {0.5f, 0.5f}, {HINT_X, CHART_Y}, HINT_SIZE);
    cover->GetRectTransform()->localScale = glm::vec3(CHART_SCALE, CHART_SCALE, 1.0f);
    ButtonView::AddPicture(cover, pictures, "card_hint", Palette::ACCENT_LIGHT, false);
    engine::Image* icon =
        ButtonView::AddIcon(cover, pictures, "Icon", "icon_hands", Palette::ACCENT, HINT_ICON_SIZE);
    icon->GetSceneObject().GetRectTransform()->anchoredPosition = {0.0f, 100.0f};
    icon->raycastTarget = false;
    // The label under the icon, from the card's top.
    engine::Text* label =
        Label(cover, "Label", {0.0f, -HINT_SIZE.y * 0.5f - 75.0f}, {HINT_SIZE.x - 16.0f, 160.0f},
              SceneBuilder::Phrase("PracticeShowFingering", "Show fingering"), 46.0f, Palette::DEEP,
              true);
    label->minFontSize = 26.0f;
    return ButtonView::MakeButton(cover);
}

void BuildChooser(engine::SceneObject* body, practice::PracticeController& controller,
                  ViewPictures& pictures) {
    engine::SceneObject* chooser = SceneBuilder::Stretched("PracticeChooser", body);
    controller.chooser = chooser;
    Label(chooser, "TxtChooseDrill", {0.0f, -90.0f}, {900.0f, 100.0f},
          SceneBuilder::Phrase("PracticeChoose", "What would you like to practise?"), 50.0f,
          Palette::INK, true);
    const struct {
        const char* name;
        const char* phrase;
        const char* fallback;
        engine::Ref<engine::Button>& field;
    } drills[] = {{"BtnFingerIt", "PracticeFingerIt", "Finger it", controller.btnFingerIt},
                  {"BtnNameIt", "PracticeNameIt", "Name it", controller.btnNameIt},
                  {"BtnPlayIt", "PracticePlayIt", "Play it", controller.btnPlayIt}};
    float y = -260.0f;
    for (const auto& drill : drills) {
        drill.field = PillButton(chooser, drill.name, {0.5f, 1.0f}, {0.0f, y}, DRILL_BUTTON,
                                 SceneBuilder::Phrase(drill.phrase, drill.fallback),
                                 Palette::ACCENT, pictures);
        y -= DRILL_BUTTON.y + 40.0f;
    }
    // Under "play it", for a learner whose microphone does not open.
    engine::Text* noMicrophone = Label(chooser, "TxtPlayItNoMicrophone", {0.0f, y + 55.0f},
                                       {900.0f, NO_MICROPHONE_HEIGHT}, "", 34.0f, Palette::DEEP);
    noMicrophone->minFontSize = 22.0f;
    controller.txtPlayItNoMicrophone = noMicrophone;
    y -= NO_MICROPHONE_HEIGHT;
    Label(chooser, "TxtRangeTitle", {0.0f, y - 20.0f}, {900.0f, 80.0f},
          SceneBuilder::Phrase("PracticeRange", "Which notes?"), 40.0f, Palette::INK_SOFT);
    y -= 140.0f;
    const struct {
        const char* name;
        const char* phrase;
        const char* fallback;
        float x;
        engine::Ref<engine::Button>& field;
        engine::Ref<engine::SceneObject>& mark;
    } ranges[] = {{"BtnRangeBeginner", "PracticeRangeBeginner", "First notes", -230.0f,
                   controller.btnRangeBeginner, controller.rangeBeginnerMark},
                  {"BtnRangeWhole", "PracticeRangeWhole", "All notes", 230.0f,
                   controller.btnRangeWhole, controller.rangeWholeMark}};
    for (const auto& range : ranges) {
        engine::Button* button = PillButton(
            chooser, range.name, {0.5f, 1.0f}, {range.x, y}, RANGE_BUTTON,
            SceneBuilder::Phrase(range.phrase, range.fallback), Palette::INK_SOFT, pictures);
        range.field = button;
        // The chosen range wears the accent over its grey.
        engine::SceneObject* mark = SceneBuilder::Stretched("Mark", &button->GetSceneObject());
        mark->SetSiblingIndex(0);
        ButtonView::AddPicture(mark, pictures, "pill_tab", Palette::ACCENT, false)->raycastTarget =
            false;
        range.mark = mark;
    }
    controller.txtDue = Label(chooser, "TxtPracticeDue", {0.0f, y - 120.0f}, {900.0f, 70.0f}, "",
                              36.0f, Palette::INK_SOFT);
}

void BuildQuestion(engine::SceneObject* body, practice::PracticeController& controller,
                   const std::vector<std::string>& staffNoteNames, ViewPictures& pictures) {
    engine::SceneObject* panel = SceneBuilder::Stretched("PracticeQuestion", body);
    controller.questionPanel = panel;
    controller.txtPracticeQuestion = Label(panel, "TxtPracticeQuestion", {0.0f, -60.0f},
                                           {920.0f, 80.0f}, "", 44.0f, Palette::INK_SOFT);
    controller.txtPracticeNote = Label(panel, "TxtPracticeNote", {-230.0f, -150.0f},
                                       {440.0f, 160.0f}, "", 110.0f, Palette::INK, true);

    const ChartParts mine = Chart(panel, "PracticeChart", LEARNER_CHART_X, pictures);
    controller.chart = mine.root;
    for (engine::SceneObject* hole : mine.holes) {
        controller.holes.emplace_back(hole);
        controller.holeButtons.emplace_back(ButtonView::MakeButton(hole));
        controller.holeLooks.emplace_back(hole->GetComponent<HoleLook>());
    }
    controller.btnShowFingering = HintCover(panel, pictures);
    const ChartParts right = Chart(panel, "PracticeAnswerChart", ANSWER_CHART_X, pictures);
    controller.answerChart = right.root;
    for (engine::SceneObject* hole : right.holes) {
        controller.answerHoles.emplace_back(hole);
        controller.answerHoleLooks.emplace_back(hole->GetComponent<HoleLook>());
    }
    // Below the drawing, in the chart's own units.
    Label(right.root, "TxtAnswerChartTitle", {0.0f, -HoleChartView::SIZE.y - 50.0f},
          {HoleChartView::SIZE.x * 0.6f, 70.0f},
          SceneBuilder::Phrase("PracticeRightFingering", "Right fingering"), 40.0f, Palette::ACCENT,
          true);
    right.root->SetActive(false);

    engine::SceneObject* staff = ButtonView::Element(
        "PracticeStaff", panel, {0.5f, 1.0f}, {0.5f, 1.0f}, {RIGHT_COLUMN_X, -110.0f}, STAFF_SIZE);
    staff->GetRectTransform()->localScale = glm::vec3(STAFF_SCALE, STAFF_SCALE, 1.0f);
    ButtonView::AddPicture(staff, pictures, "card_staff", WHITE, false);
    controller.staffCard = staff;
    controller.staffNotesParent = StaffView::Build(*staff, staffNoteNames, pictures);

    // The buttons of the right column, from the top: the names, check, next.
    float y = -540.0f;
    for (int i = 0; i < 4; ++i) {
        engine::Text* text = nullptr;
        engine::Button* answer =
            PillButton(panel, "BtnAnswer" + std::to_string(i), {0.5f, 1.0f}, {RIGHT_COLUMN_X, y},
                       ANSWER_BUTTON, "", Palette::ACCENT, pictures, &text);
        // Greys the name out after a miss, so that the right one stands out.
        answer->GetSceneObject().AddComponent<engine::CanvasGroup>();
        controller.btnAnswers.emplace_back(answer);
        controller.txtAnswers.emplace_back(text);
        y -= ANSWER_BUTTON.y + 24.0f;
    }
    controller.btnPracticeCheck = PillButton(
        panel, "BtnPracticeCheck", {0.5f, 1.0f}, {RIGHT_COLUMN_X, CHECK_Y}, ACTION_BUTTON,
        SceneBuilder::Phrase("PracticeCheck", "Check"), Palette::ACCENT, pictures);
    // Check's place: the two never show together.
    controller.btnPracticeSkip =
        PillButton(panel, "BtnPracticeSkip", {0.5f, 1.0f}, {RIGHT_COLUMN_X, CHECK_Y}, ACTION_BUTTON,
                   SceneBuilder::Phrase("PracticeSkip", "Skip"), Palette::INK_SOFT, pictures);
    // Tall enough for the few lines that say the microphone does not open; a short verdict
    // stands in its middle, clear of the last name above it.
    controller.txtPracticeFeedback = Label(panel, "TxtPracticeFeedback", {RIGHT_COLUMN_X, -1050.0f},
                                           {440.0f, 230.0f}, "", 44.0f, Palette::DEEP, true);
    controller.btnPracticeNext = PillButton(
        panel, "BtnPracticeNext", {0.5f, 1.0f}, {RIGHT_COLUMN_X, -1230.0f}, ACTION_BUTTON,
        SceneBuilder::Phrase("PracticeNext", "Next"), Palette::DEEP, pictures);
    controller.txtPracticeScore = Label(panel, "TxtPracticeScore", {0.0f, -1400.0f},
                                        {920.0f, 70.0f}, "", 40.0f, Palette::INK_SOFT, true);
    panel->SetActive(false);
}

void BuildSummary(engine::SceneObject* body, practice::PracticeController& controller,
                  ViewPictures& pictures) {
    engine::SceneObject* panel = SceneBuilder::Stretched("PracticeSummary", body);
    controller.summaryPanel = panel;
    engine::Text* summary = Label(panel, "TxtPracticeSummary", {0.0f, -360.0f}, {880.0f, 480.0f},
                                  "", 52.0f, Palette::INK, true);
    summary->minFontSize = 30.0f;
    controller.txtPracticeSummary = summary;
    controller.btnPracticeAgain = PillButton(
        panel, "BtnPracticeAgain", {0.5f, 1.0f}, {0.0f, -760.0f}, DRILL_BUTTON,
        SceneBuilder::Phrase("PracticeAgain", "Practise again"), Palette::ACCENT, pictures);
    panel->SetActive(false);
}

}  // namespace

practice::PracticeController* PracticePageView::Build(
    engine::SceneObject& canvas, const std::vector<std::string>& staffNoteNames,
    ViewPictures& pictures) {
    engine::SceneObject* page = SceneBuilder::Stretched("PracticePage", &canvas);
    auto* controller = page->AddComponent<practice::PracticeController>();
    engine::SceneObject* backdrop = SceneBuilder::Stretched("Backdrop", page);
    SceneBuilder::AddImage(backdrop, BACKDROP);
    controller->backdrop = ButtonView::MakeButton(backdrop);

    engine::SceneObject* card =
        ButtonView::Element("Card", page, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, CARD_SIZE);
    ButtonView::AddPicture(card, pictures, "rate_card", Palette::PAPER, false);
    // A wide window is lower than the card and a narrow phone narrower: the card shrinks to fit.
    auto* fit = card->AddComponent<::MainScene::FitInsideScaler>();
    fit->_padding = {60.0f, 60.0f};
    fit->_canvas = canvas.GetRectTransform();

    engine::SceneObject* header = ButtonView::TopStrip("Header", card, 0.0f, HEADER_HEIGHT);
    SceneBuilder::AddImage(header, Palette::ACCENT_LIGHT);
    engine::SceneObject* caption =
        SceneBuilder::Stretched("Title", header, {48.0f, 0.0f, CLOSE_SIZE + 60.0f, 0.0f});
    SceneBuilder::AddText(caption, SceneBuilder::Phrase("Practice", "Practice"), 54.0f,
                          Palette::DEEP, engine::TextAnchor::MiddleLeft, true)
        ->bestFit = true;
    engine::SceneObject* close = ButtonView::RoundButton(
        "BtnHidePracticePage", header, pictures, {1.0f, 0.5f}, {-24.0f - CLOSE_SIZE * 0.5f, 0.0f},
        CLOSE_SIZE, Palette::DEEP, "icon_close", Palette::CREAM);
    controller->btnHidePracticePage = ButtonView::MakeButton(close);

    engine::SceneObject* body =
        SceneBuilder::Stretched("Body", card, {0.0f, 0.0f, 0.0f, HEADER_HEIGHT});
    BuildChooser(body, *controller, pictures);
    BuildQuestion(body, *controller, staffNoteNames, pictures);
    BuildSummary(body, *controller, pictures);
    controller->listener = page->AddComponent<listen::Listener>();
    page->AddComponent<practice::PracticeKeys>();
    page->SetActive(false);
    return controller;
}

}  // namespace scenes
