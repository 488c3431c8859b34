#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class RectTransform;
class Toggle;
}  // namespace engine

/// The list entry a catalogue record makes for itself in a picker list: a copy of the entry
/// template under the list parent, labelled with a phrase (or the record's own text), joined to
/// the parent's toggle group, calling back on every change of its toggle.
class PickerEntry {
public:
    /// Makes the entry; null (logged) when the template does not exist or has no label child.
    static engine::SceneObject* Create(const std::string& templatePath,
                                       engine::RectTransform* parent,
                                       const std::string& labelPhrase,
                                       std::function<void(engine::Toggle&)> onChanged);
    /// Sets the entry's toggle; a real change notifies like a tap.
    static void SetToggleState(const engine::Ref<engine::SceneObject>& entry, bool isOn);
};
