#include "catalogue/NamingConventionProperty.h"

#include <algorithm>

#include "catalogue/ICatalogueSelectionHandler.h"
#include "catalogue/JsonFields.h"
#include "catalogue/PickerEntry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Toggle.h"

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

void NamingConventionProperty::Initialize(const std::string& templatePath,
                                          engine::RectTransform* parent) {
    settingsButton =
        PickerEntry::Create(templatePath, parent, name,
                            [this](engine::Toggle& toggle) { OnToggleValueChanged(toggle); });
}

void NamingConventionProperty::SetTougleState(bool isOn) {
    PickerEntry::SetToggleState(settingsButton, isOn);
}

void NamingConventionProperty::OnToggleValueChanged(engine::Toggle& toggle) const {
    if (!toggle.IsOn()) {
        return;
    }
    if (auto* handler = engine::SceneManager::FindObjectOfType<ICatalogueSelectionHandler>()) {
        handler->SetNamingByName(name);
    }
}
