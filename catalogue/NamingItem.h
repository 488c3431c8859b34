#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

/// The written name of one note in one naming convention.
struct NamingItem {
    /// A note identifier, equal to the `name` of the notes it spells.
    std::string name;
    /// The text shown for the note; two alternatives may be joined by " / ".
    std::string nameByConvention;
};

/// Reads a naming entry; a field of the wrong JSON type throws std::invalid_argument.
void from_json(const nlohmann::json& json, NamingItem& item);
