#include "catalogue/Note.h"

#include "catalogue/JsonFields.h"

void from_json(const nlohmann::json& json, Note& note) {
    JsonFields::RequireObject(json);
    note = Note{};
    JsonFields::Read(json, "name", note.name);
    JsonFields::Read(json, "staffNoteName", note.staffNoteName);
    JsonFields::Read(json, "noteVariants", note.noteVariants, "variant");
    JsonFields::Read(json, "audioClipName", note.audioClipName);
    JsonFields::Read(json, "midiNumber", note.midiNumber);
}
