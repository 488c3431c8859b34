#include "engine/core/Templates.h"

#include <map>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
struct Entry {
    Templates::Builder builder;
    bool rect = false;
};
std::map<std::string, Entry>& Registry() {
    static std::map<std::string, Entry> registry;
    return registry;
}
std::string LastSegment(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

void Templates::Register(const std::string& path, Builder builder, bool rect) {
    Registry()[path] = Entry{std::move(builder), rect};
}

bool Templates::Exists(const std::string& path) { return Registry().contains(path); }

SceneObject* Templates::Instantiate(const std::string& path, SceneObject* parent,
                                    bool worldPositionStays) {
    const auto found = Registry().find(path);
    if (found == Registry().end()) {
        Log::Error("The template '" + path + "' you want to instantiate does not exist");
        return nullptr;
    }
    SceneObject* root = nullptr;
    {
        // The tree is complete before any of its components wakes.
        Lifecycle::Suspension suspension;
        root = SceneObject::Create(LastSegment(path), nullptr, found->second.rect);
        found->second.builder(*root);
        if (parent) {
            root->SetParent(parent, worldPositionStays);
        }
    }
    if (root->GetScene() && root->GetScene()->IsLive() && !Lifecycle::WakingSuspended()) {
        Lifecycle::WakeTree(*root);
    }
    return root;
}

void Templates::Clear() { Registry().clear(); }

}  // namespace engine
