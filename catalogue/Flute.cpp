#include "catalogue/Flute.h"

#include "catalogue/ICatalogueSelectionHandler.h"
#include "catalogue/JsonFields.h"
#include "catalogue/PickerEntry.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Toggle.h"

void from_json(const nlohmann::json& json, Flute& flute) {
    JsonFields::RequireObject(json);
    flute = Flute{};
    JsonFields::Read(json, "name", flute.name);
    JsonFields::Read(json, "fullName", flute.fullName);
    JsonFields::Read(json, "notes", flute.notes, "note");
    JsonFields::Read(json, "keyedHoles", flute.keyedHoles);
}

void Flute::Initialize(const std::string& templatePath, engine::RectTransform* parent) {
    settingsButton =
        PickerEntry::Create(templatePath, parent, fullName,
                            [this](engine::Toggle& toggle) { OnToggleValueChanged(toggle); });
}

void Flute::SetTougleState(bool isOn) {
    PickerEntry::SetToggleState(settingsButton, isOn);
}

void Flute::OnToggleValueChanged(engine::Toggle& toggle) const {
    if (!toggle.IsOn()) {
        return;
    }
    // Entries only exist in the main scene; a change arriving without its controller is ignored.
    if (auto* handler = engine::SceneManager::FindObjectOfType<ICatalogueSelectionHandler>()) {
        handler->SetFluteByName(name, true);
    }
}
