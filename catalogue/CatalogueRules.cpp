#include "catalogue/CatalogueRules.h"

#include <stdexcept>

#include "catalogue/Extensions.h"
#include "catalogue/HoleString.h"

std::optional<std::string> CatalogueRules::FluteFault(const Flute& flute) {
    if (flute.notes.size() < MIN_NOTES) {
        return "it has " + std::to_string(flute.notes.size()) + " notes, at least " +
               std::to_string(MIN_NOTES) + " are needed";
    }
    for (std::size_t i = 0; i < flute.notes.size(); ++i) {
        if (auto fault = NoteFault(flute.notes[i])) {
            return DescribeNote(flute.notes[i], i) + " " + *fault;
        }
    }
    return KeyedHolesFault(flute.keyedHoles);
}

std::optional<std::string> CatalogueRules::KeyedHolesFault(const std::string& keyedHoles) {
    if (auto fault = HoleString::Fault(keyedHoles)) {
        return "its keyedHoles '" + keyedHoles + "' are malformed: " + *fault;
    }
    for (const HoleString::Hole& hole : HoleString::Parse(keyedHoles)) {
        if (hole.half) {
            return "its keyedHoles '" + keyedHoles + "' mark a half hole; a key closes it whole";
        }
    }
    return std::nullopt;
}

std::optional<std::string> CatalogueRules::NamingFault(const NamingConventionProperty& convention) {
    if (convention.notes.empty()) {
        return std::string("it has no note names");
    }
    return std::nullopt;
}

std::string CatalogueRules::DescribeNote(const Note& note, std::size_t index) {
    if (note.name.empty()) {
        return "note #" + std::to_string(index + 1);
    }
    return "note '" + note.name + "'";
}

std::optional<std::string> CatalogueRules::NoteFault(const Note& note) {
    if (note.noteVariants.empty()) {
        return std::string("has no fingering");
    }
    if (auto fault = MidiNumberFault(note.midiNumber)) {
        return fault;
    }
    for (std::size_t i = 0; i < note.noteVariants.size(); ++i) {
        const std::string& holes = note.noteVariants[i].holesIndexes;
        if (auto fault = HoleString::Fault(holes)) {
            return "has a malformed hole string '" + holes + "' in variant #" +
                   std::to_string(i + 1) + ": " + *fault;
        }
    }
    return std::nullopt;
}

std::optional<std::string> CatalogueRules::MidiNumberFault(const std::string& midiNumber) {
    try {
        const int number = Extensions::ToInt(midiNumber);
        if (number < 0 || number > MAX_MIDI_NUMBER) {
            return "has midiNumber '" + midiNumber + "', outside 0 to " +
                   std::to_string(MAX_MIDI_NUMBER);
        }
        return std::nullopt;
    } catch (const std::exception&) {
        return "has midiNumber '" + midiNumber + "', not a decimal integer";
    }
}
