#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "catalogue/StaffNoteName.h"
#include "scenes/ViewPictures.h"

namespace engine {
class SceneObject;
}

namespace scenes {

/// The music staff of the main screen: five lines on a card and, under "StaffNotesParent", one
/// hidden object per staff-note name ("treble:C4", "bass:F#3"), each drawing its own clef, its
/// note head with stem, ledger lines and accidental, so the clef always matches the note. Each
/// also holds a hidden "Ottava", the "8" above its clef for instruments written an octave below
/// their sound.
class StaffView {
public:
    /// Distance between two staff lines, in canvas units.
    static constexpr float SPACE = 36.0f;

    using Clef = StaffNoteName::Clef;
    using Pitch = StaffNoteName::Pitch;
    static std::optional<Pitch> ParseStaffNoteName(std::string_view name) {
        return StaffNoteName::Parse(name);
    }

    /// Draws the lines on `card` and fills a "StaffNotesParent" under it with one object per
    /// name, in the order given (duplicates and unreadable names are left out, the latter with
    /// a warning). Returns the parent.
    static engine::SceneObject* Build(engine::SceneObject& card,
                                      const std::vector<std::string>& staffNoteNames,
                                      ViewPictures& pictures);

private:
    static void BuildStaffNote(engine::SceneObject& parent, const std::string& name,
                               const Pitch& pitch, ViewPictures& pictures);
    static void AddClef(engine::SceneObject& note, Clef clef, ViewPictures& pictures);
    static void AddLedgerLines(engine::SceneObject& note, int step);
};

}  // namespace scenes
