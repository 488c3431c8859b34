#pragma once

#include <functional>
#include <string>

namespace engine {

class SceneObject;

/// Stored object trees ("prefabs") by resource path. A template is a builder that makes a
/// fresh tree each time it is instantiated; the copy wakes and is enabled inside Instantiate.
class Templates {
public:
    /// The builder creates the tree under `root`, which is already made and named after the
    /// template's last path segment.
    using Builder = std::function<void(SceneObject& root)>;

    static void Register(const std::string& path, Builder builder, bool rect = false);
    static bool Exists(const std::string& path);
    /// A new copy at the root of the active scene, or under `parent`, keeping (or not) the
    /// template's world placement. Null, with an error line, for an unknown path.
    static SceneObject* Instantiate(const std::string& path, SceneObject* parent = nullptr,
                                    bool worldPositionStays = false);
    static void Clear();
};

}  // namespace engine
