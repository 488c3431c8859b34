#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

/// One fingering of a note, as stored in the instrument catalogue.
struct NoteVariants {
    /// Picture name of the fingering's photograph under "FlutePhotos/", matched exactly.
    std::string photoName;
    /// The hole string: blank-separated hole numbers from 0, a trailing "h" marking a
    /// half-closed hole (see HoleString). Kept exactly as stored.
    std::string holesIndexes;
    /// The fingering also closes the bell (absent in the file: false).
    bool bellClosed = false;
};

/// Reads a fingering; a field of the wrong JSON type throws std::invalid_argument.
void from_json(const nlohmann::json& json, NoteVariants& variant);
