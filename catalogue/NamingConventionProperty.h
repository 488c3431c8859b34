#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "catalogue/NamingItem.h"

/// One note-naming convention of the naming catalogue.
struct NamingConventionProperty {
    /// The convention's identifier and the phrase name of its label.
    std::string name;
    /// How each note is written in this convention.
    std::vector<NamingItem> notes;

    /// The `nameByConvention` of the first entry whose `name` equals noteName exactly
    /// (case-sensitive). With no such entry, writes the error line "There is no any name for
    /// the note" and returns the empty string.
    std::string GetNoteName(std::string_view noteName) const;
};

/// Reads a convention; a field of the wrong JSON type throws std::invalid_argument.
void from_json(const nlohmann::json& json, NamingConventionProperty& convention);
