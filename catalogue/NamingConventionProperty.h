#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"

#include "catalogue/NamingItem.h"

namespace engine {
class SceneObject;
class RectTransform;
class Toggle;
}  // namespace engine

/// One note-naming convention of the naming catalogue.
struct NamingConventionProperty {
    /// The convention's identifier and the phrase name of its label.
    std::string name;
    /// How each note is written in this convention.
    std::vector<NamingItem> notes;

    /// The `nameByConvention` of the first entry whose `name` equals noteName exactly
    /// (case-sensitive). With no such entry, writes the error line "There is no any name for
    /// the note" and returns the empty string.
    std::string GetNoteName(std::string_view noteName) const;

    /// Makes this record's entry in the naming list: a copy of the template as the last child of
    /// `parent`, labelled with the phrase `name` (or `name` itself), in the parent's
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

/// Reads a convention; a field of the wrong JSON type throws std::invalid_argument.
void from_json(const nlohmann::json& json, NamingConventionProperty& convention);
