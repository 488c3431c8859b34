#pragma once

#include <nlohmann/json.hpp>

/// Authoring aid: writes the naming catalogue's source file of the project.
class JsonWriter {
public:
    /// Writes `obj` as JSON indented by two spaces, UTF-8 without a byte-order mark, to
    /// "Assets/Game/Resources/Json/naming_conventions.json" under the working directory,
    /// replacing the file. The text goes to a temporary file beside it that is then renamed
    /// over it, so a failed write leaves the previous file whole. Failures (no such folder,
    /// nothing writable, a string that is not UTF-8) throw and write nothing.
    static void Save(const nlohmann::json& obj);
    /// The same for anything the JSON library can convert.
    template <typename T>
    static void Save(const T& obj) {
        Save(nlohmann::json(obj));
    }

private:
    static constexpr const char* flutesSettingsPath = "Assets/Game/Resources/Json/flutes_settings";
    static constexpr const char* conventionSettingsPath =
        "Assets/Game/Resources/Json/naming_conventions";
};
