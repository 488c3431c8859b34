#pragma once

#include <optional>
#include <string>

#include "catalogue/Flute.h"
#include "catalogue/NamingConventionProperty.h"

/// What a loaded record must satisfy before the rest of the app may rely on it.
class CatalogueRules {
public:
    /// The main screen starts on the note at position 12 and switches instruments to the
    /// note at position 13.
    static constexpr std::size_t MIN_NOTES = 14;
    static constexpr int MAX_MIDI_NUMBER = 127;

    /// Why the instrument cannot be used (naming the note and fingering at fault), or absent.
    /// Checks: at least MIN_NOTES notes; every note has a fingering, a `midiNumber` that is a
    /// decimal integer from 0 to MAX_MIDI_NUMBER and well-formed hole strings; `keyedHoles`
    /// is a well-formed hole string without half marks.
    static std::optional<std::string> FluteFault(const Flute& flute);

    /// Why the naming convention cannot be used, or absent: it must have at least one entry.
    static std::optional<std::string> NamingFault(const NamingConventionProperty& convention);

    /// Why an instrument's keyedHoles cannot be used, or absent.
    static std::optional<std::string> KeyedHolesFault(const std::string& keyedHoles);

    /// "note 'C4'" or "note #3" (counted from 1) when the note has no name.
    static std::string DescribeNote(const Note& note, std::size_t index);

private:
    static std::optional<std::string> NoteFault(const Note& note);
    static std::optional<std::string> MidiNumberFault(const std::string& midiNumber);
};
