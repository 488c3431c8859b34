#include "catalogue/PickerEntry.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "packages/localization/Localization.h"

engine::SceneObject* PickerEntry::Create(const std::string& templatePath,
                                         engine::RectTransform* parent,
                                         const std::string& labelPhrase,
                                         std::function<void(engine::Toggle&)> onChanged) {
    engine::SceneObject* entry = engine::Templates::Instantiate(templatePath);
    if (!entry) {
        return nullptr;
    }
    if (parent) {
        entry->SetParent(&parent->GetSceneObject(), true);
    }
    entry->GetTransform().localScale = glm::vec3(1.0f);
    engine::SceneObject* labelObject = entry->Child(1);
    engine::Text* label = labelObject ? labelObject->GetComponent<engine::Text>() : nullptr;
    if (label) {
        label->text = localization::Localization::PhraseOr(labelPhrase, labelPhrase);
    } else {
        engine::Log::Error("list entry '" + templatePath + "' has no label as its second child");
    }
    engine::Toggle* toggle = entry->GetComponent<engine::Toggle>();
    if (!toggle) {
        engine::Log::Error("list entry '" + templatePath + "' has no toggle");
        return entry;
    }
    if (parent) {
        toggle->SetGroup(parent->GetSceneObject().GetComponent<engine::ToggleGroup>());
    }
    engine::Ref<engine::Toggle> self(toggle);
    toggle->onValueChanged.AddListener([self, onChanged](bool) {
        if (self) {
            onChanged(*self);
        }
    });
    return entry;
}

void PickerEntry::SetToggleState(const engine::Ref<engine::SceneObject>& entry, bool isOn) {
    if (!entry) {
        return;
    }
    if (engine::Toggle* toggle = entry->GetComponent<engine::Toggle>()) {
        toggle->SetIsOn(isOn);
    }
}
