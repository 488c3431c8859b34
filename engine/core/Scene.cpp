#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

void Scene::AddRoot(std::shared_ptr<SceneObject> object) { roots.push_back(std::move(object)); }

std::shared_ptr<SceneObject> Scene::RemoveRoot(SceneObject* object) {
    const auto found = std::find_if(roots.begin(), roots.end(),
                                    [object](const auto& root) { return root.get() == object; });
    if (found == roots.end()) {
        return nullptr;
    }
    auto kept = *found;
    roots.erase(found);
    return kept;
}

}  // namespace engine
