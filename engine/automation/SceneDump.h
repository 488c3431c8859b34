#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

class SceneObject;

/// The scene tree as JSON: {"time", "frame", "scenes", "objects"}; each object with its name,
/// tag, activity, components (type, enabled and their own fields) and children. Objects that
/// survive scene changes are listed after the scenes' own.
class SceneDump {
public:
    static nlohmann::json Build();
    static nlohmann::json Object(const SceneObject& object);
    /// Writes Build() to a file; false (logged) when it cannot be written.
    static bool Write(const std::string& file);
};

}  // namespace engine
