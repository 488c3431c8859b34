#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

/// A loaded scene: a name and its root objects, in creation order. Owned by the SceneManager.
class Scene {
public:
    explicit Scene(std::string name) : name(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    const std::vector<std::shared_ptr<SceneObject>>& Roots() const { return roots; }
    /// False while the scene is being built: components added then wake together at activation.
    bool IsLive() const { return live; }

private:
    friend class SceneManager;
    friend class SceneObject;

    void AddRoot(std::shared_ptr<SceneObject> object);
    std::shared_ptr<SceneObject> RemoveRoot(SceneObject* object);

    std::string name;
    bool live = false;
    std::vector<std::shared_ptr<SceneObject>> roots;
};

}  // namespace engine
