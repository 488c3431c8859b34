#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "catalogue/Note.h"

/// One instrument of the instrument catalogue.
struct Flute {
    /// The instrument's identifier (looked up case-sensitively) and the phrase name of its label.
    std::string name;
    /// Phrase name of the instrument's entry in the instrument list.
    std::string fullName;
    /// The notes from lowest to highest.
    std::vector<Note> notes;
};

/// Reads an instrument; a field of the wrong JSON type throws std::invalid_argument naming the
/// note and variant at fault.
void from_json(const nlohmann::json& json, Flute& flute);
