#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "catalogue/NoteVariants.h"

/// One note of an instrument, as stored in the instrument catalogue.
struct Note {
    /// The note's identifier, unique within its instrument; the key into naming conventions.
    std::string name;
    /// Name of the staff-note object that shows this note.
    std::string staffNoteName;
    /// The fingerings; index 0 is shown whenever the note becomes current.
    std::vector<NoteVariants> noteVariants;
    /// Clip name under "Sounds/", matched without regard to letter case.
    std::string audioClipName;
    /// MIDI note number as decimal text ("60" is middle C).
    std::string midiNumber;
};

/// Reads a note; a field of the wrong JSON type throws std::invalid_argument.
void from_json(const nlohmann::json& json, Note& note);
