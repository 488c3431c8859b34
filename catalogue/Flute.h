#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"

#include "catalogue/Note.h"

namespace engine {
class SceneObject;
class RectTransform;
class Toggle;
}  // namespace engine

/// One instrument of the instrument catalogue.
struct Flute {
    /// The instrument's identifier (looked up case-sensitively) and the phrase name of its label.
    std::string name;
    /// Phrase name of the instrument's entry in the instrument list.
    std::string fullName;
    /// The notes from lowest to highest.
    std::vector<Note> notes;
    /// The holes closed by keys instead of fingers, as a hole string without half marks ("7",
    /// "6 7"); empty (or absent in the file) on an instrument without keys.
    std::string keyedHoles;

    /// Makes this record's entry in the instrument list: a copy of the template as the last child
    /// of `parent`, labelled with the phrase `fullName` (or `fullName` itself), in the parent's
    /// toggle group. Turning the entry on selects this record on the main screen.
    void Initialize(const std::string& templatePath, engine::RectTransform* parent);
    /// Sets the entry's toggle; a real change selects (on) or does nothing (off).
    void SetTougleState(bool isOn);

    /// The list entry made by Initialize; not part of the catalogue file. Public only so the
    /// record stays a plain aggregate.
    engine::Ref<engine::SceneObject> settingsButton;

private:
    void OnToggleValueChanged(engine::Toggle& toggle) const;
};

/// Reads an instrument; a field of the wrong JSON type throws std::invalid_argument naming the
/// note and variant at fault.
void from_json(const nlohmann::json& json, Flute& flute);
