#include "catalogue/NamingConventionProperty.h"

#include <algorithm>

#include "catalogue/JsonFields.h"
#include "engine/core/Log.h"

std::string NamingConventionProperty::GetNoteName(std::string_view noteName) const {
    const auto item = std::find_if(notes.begin(), notes.end(),
                                   [&](const NamingItem& entry) { return entry.name == noteName; });
    if (item == notes.end()) {
        engine::Log::Error("There is no any name for the note");
        return {};
    }
    return item->nameByConvention;
}

void from_json(const nlohmann::json& json, NamingConventionProperty& convention) {
    JsonFields::RequireObject(json);
    convention = NamingConventionProperty{};
    JsonFields::Read(json, "name", convention.name);
    JsonFields::Read(json, "notes", convention.notes, "entry");
}
