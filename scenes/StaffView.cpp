#include "scenes/StaffView.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "layout/PixelLineSnapper.h"
#include "scenes/ButtonView.h"
#include "scenes/Palette.h"
#include "scenes/SceneBuilder.h"

namespace scenes {

namespace {

constexpr float S = StaffView::SPACE;
constexpr float LINE_THICKNESS = 4.0f;
constexpr float LINES_LEFT = 34.0f;
// The right end stays clear for the app's mark.
constexpr float LINES_RIGHT = 130.0f;
constexpr float CLEF_X = 48.0f;
/// The note's head centre, from the card's centre.
constexpr float NOTE_X = 70.0f;
constexpr glm::vec2 HEAD_SIZE{S * 2.4f, S * 40.0f / 23.0f};
constexpr float HEAD_HALF_WIDTH = S * 0.62f;
constexpr float STEM_LENGTH = S * 3.5f;
constexpr float STEM_THICKNESS = 4.0f;
constexpr float LEDGER_WIDTH = S * 2.3f;
constexpr int TOP_LINE_STEP = 8;
constexpr int MIDDLE_LINE_STEP = 4;
constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
/// The octave mark: a small "8" standing centred on the clef's top.
constexpr glm::vec2 OTTAVA_SIZE{S * 1.6f, S * 1.5f};
constexpr float OTTAVA_FONT = S * 1.3f;
/// MIDI numbers of C..B in octave -1.

/// Height above the card's middle, where the staff's middle line runs.
float StepY(int step) {
    return (step - MIDDLE_LINE_STEP) * S * 0.5f;
}

/// A bar of the card's ink centred at (x, y) from the card's centre.
engine::SceneObject* Bar(engine::SceneObject& parent, const std::string& name, float x, float y,
                         glm::vec2 size) {
    engine::SceneObject* bar =
        ButtonView::Element(name, &parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, size);
    SceneBuilder::AddImage(bar, Palette::INK)->raycastTarget = false;
    return bar;
}

/// A staff or ledger line, kept on whole pixel rows so that every line has one thickness.
void Line(engine::SceneObject& parent, const std::string& name, float x, float y, float width) {
    Bar(parent, name, x, y, {width, LINE_THICKNESS})->AddComponent<::MainScene::PixelLineSnapper>();
}

engine::SceneObject* Glyph(engine::SceneObject& parent, const std::string& name,
                           ViewPictures& pictures, const std::string& picture, glm::vec2 anchor,
                           glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    engine::SceneObject* glyph = ButtonView::Element(name, &parent, anchor, pivot, position, size);
    ButtonView::AddPicture(glyph, pictures, picture, WHITE, false)->raycastTarget = false;
    return glyph;
}

}  // namespace

engine::SceneObject* StaffView::Build(engine::SceneObject& card,
                                      const std::vector<std::string>& staffNoteNames,
                                      ViewPictures& pictures) {
    engine::SceneObject* lines = SceneBuilder::Stretched("StaffLines", &card);
    const float width = card.GetRectTransform()->sizeDelta.x - LINES_LEFT - LINES_RIGHT;
    const float centre = (LINES_LEFT - LINES_RIGHT) * 0.5f;
    for (int line = 0; line < 5; ++line) {
        Line(*lines, "Line" + std::to_string(line), centre, StepY(line * 2), width);
    }
    engine::SceneObject* parent = SceneBuilder::Stretched("StaffNotesParent", &card);
    std::set<std::string> built;
    for (const std::string& name : staffNoteNames) {
        if (!built.insert(name).second) {
            continue;
        }
        if (const auto pitch = ParseStaffNoteName(name)) {
            BuildStaffNote(*parent, name, *pitch, pictures);
        } else {
            engine::Log::Warning("staff note '" + name + "' names no clef and pitch; not drawn");
        }
    }
    return parent;
}

void StaffView::BuildStaffNote(engine::SceneObject& parent, const std::string& name,
                               const Pitch& pitch, ViewPictures& pictures) {
    engine::SceneObject* note = SceneBuilder::Stretched(name, &parent);
    AddClef(*note, pitch.clef, pictures);
    const int step = pitch.Step();
    AddLedgerLines(*note, step);
    const float y = StepY(step);
    if (pitch.accidental != 0) {
        // A flat's bowl sits half a space below the picture's middle.
        const bool sharp = pitch.accidental > 0;
        const glm::vec2 size =
            sharp ? glm::vec2(S * 1.0f, S * 2.75f) : glm::vec2(S * 0.875f, S * 2.75f);
        Glyph(*note, "Accidental", pictures, sharp ? "staff_sharp" : "staff_flat", {0.5f, 0.5f},
              {0.5f, 0.5f}, {NOTE_X - S * 1.55f, sharp ? y : y + S * 0.5f}, size);
    }
    Glyph(*note, "Head", pictures, "staff_note_head", {0.5f, 0.5f}, {0.5f, 0.5f}, {NOTE_X, y},
          HEAD_SIZE);
    // Stems go up beside the right of heads below the middle line, down on the left otherwise.
    const bool up = step < MIDDLE_LINE_STEP;
    const float stemX = up ? NOTE_X + HEAD_HALF_WIDTH - STEM_THICKNESS * 0.5f
                           : NOTE_X - HEAD_HALF_WIDTH + STEM_THICKNESS * 0.5f;
    const float stemY = up ? y + STEM_LENGTH * 0.5f : y - STEM_LENGTH * 0.5f;
    Bar(*note, "Stem", stemX, stemY, {STEM_THICKNESS, STEM_LENGTH});
    note->SetActive(false);
}

void StaffView::AddClef(engine::SceneObject& note, Clef clef, ViewPictures& pictures) {
    // The pictures' grids: treble from two spaces above the top line, eight spaces tall; bass
    // from a quarter space above it, four spaces tall.
    const float topLine = StepY(TOP_LINE_STEP);
    const bool treble = clef == Clef::Treble;
    const glm::vec2 size = treble ? glm::vec2(S * 2.75f, S * 8.0f) : glm::vec2(S * 2.65f, S * 4.0f);
    const float top = topLine + (treble ? 2.0f : 0.25f) * S;
    Glyph(note, "Clef", pictures, treble ? "staff_treble_clef" : "staff_bass_clef", {0.0f, 0.5f},
          {0.0f, 1.0f}, {CLEF_X, top}, size);
    // The treble clef's curl leans right of its middle, the bass clef's body left of it.
    const float markX = CLEF_X + size.x * (treble ? 0.5f : 0.4f);
    engine::SceneObject* ottava =
        ButtonView::Element("Ottava", &note, {0.0f, 0.5f}, {0.5f, 0.0f}, {markX, top}, OTTAVA_SIZE);
    SceneBuilder::AddText(ottava, "8", OTTAVA_FONT, Palette::INK, engine::TextAnchor::LowerCenter,
                          true);
    ottava->SetActive(false);
}

void StaffView::AddLedgerLines(engine::SceneObject& note, int step) {
    for (int ledger = -2; ledger >= step; ledger -= 2) {
        Line(note, "Ledger" + std::to_string(ledger), NOTE_X, StepY(ledger), LEDGER_WIDTH);
    }
    for (int ledger = TOP_LINE_STEP + 2; ledger <= step; ledger += 2) {
        Line(note, "Ledger" + std::to_string(ledger), NOTE_X, StepY(ledger), LEDGER_WIDTH);
    }
}

}  // namespace scenes
