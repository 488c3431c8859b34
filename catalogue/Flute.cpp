#include "catalogue/Flute.h"

#include "catalogue/JsonFields.h"

void from_json(const nlohmann::json& json, Flute& flute) {
    JsonFields::RequireObject(json);
    flute = Flute{};
    JsonFields::Read(json, "name", flute.name);
    JsonFields::Read(json, "fullName", flute.fullName);
    JsonFields::Read(json, "notes", flute.notes, "note");
}
