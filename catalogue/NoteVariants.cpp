#include "catalogue/NoteVariants.h"

#include "catalogue/JsonFields.h"

void from_json(const nlohmann::json& json, NoteVariants& variant) {
    JsonFields::RequireObject(json);
    variant = NoteVariants{};
    JsonFields::Read(json, "photoName", variant.photoName);
    JsonFields::Read(json, "holesIndexes", variant.holesIndexes);
    JsonFields::Read(json, "bellClosed", variant.bellClosed);
}
