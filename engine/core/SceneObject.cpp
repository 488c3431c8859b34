#include "engine/core/SceneObject.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Component.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
long NextSerial() {
    static long serial = 0;
    return ++serial;
}

SceneObject* FindInTree(SceneObject& object, const std::function<bool(SceneObject&)>& match) {
    if (!object.ActiveSelf() || object.IsDestroyed()) {
        return nullptr;
    }
    if (match(object)) {
        return &object;
    }
    for (const auto& child : object.Children()) {
        if (SceneObject* found = FindInTree(*child, match)) {
            return found;
        }
    }
    return nullptr;
}

SceneObject* FindActive(const std::function<bool(SceneObject&)>& match) {
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (const auto& root : scene->Roots()) {
            if (SceneObject* found = FindInTree(*root, match)) {
                return found;
            }
        }
    }
    return nullptr;
}
}  // namespace

SceneObject::SceneObject(std::string name, Scene* scene) : name(std::move(name)), scene(scene) {}
SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(const std::string& name, SceneObject* parent, bool rect) {
    Scene* scene = parent ? parent->scene : &SceneManager::SceneForNewObjects();
    auto object = std::shared_ptr<SceneObject>(new SceneObject(name, scene));
    SceneObject* raw = object.get();
    if (parent) {
        raw->parent = parent;
        parent->children.push_back(std::move(object));
    } else {
        scene->AddRoot(std::move(object));
    }
    if (rect) {
        raw->AddComponent<RectTransform>();
    } else {
        raw->AddComponent<Transform>();
    }
    return raw;
}

void SceneObject::Attach(std::shared_ptr<Component> component) {
    component->owner = this;
    component->serial = NextSerial();
    if (!transform) {
        transform = dynamic_cast<Transform*>(component.get());
    }
    Component* raw = component.get();
    components.push_back(std::move(component));
    if (scene && scene->IsLive() && !Lifecycle::WakingSuspended()) {
        Lifecycle::WakeComponent(*raw);
    }
}

RectTransform* SceneObject::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(transform);
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* object = this; object; object = object->parent) {
        if (!object->activeSelf) {
            return false;
        }
    }
    return true;
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) {
        return;
    }
    const bool wasActive = ActiveInHierarchy();
    activeSelf = value;
    const bool isActive = ActiveInHierarchy();
    if (wasActive == isActive || !scene || !scene->IsLive() || Lifecycle::WakingSuspended()) {
        return;
    }
    if (isActive) {
        Lifecycle::WakeTree(*this);
    } else {
        Lifecycle::SleepTree(*this);
    }
}

SceneObject* SceneObject::Child(int index) const {
    return index >= 0 && index < ChildCount() ? children[static_cast<size_t>(index)].get()
                                              : nullptr;
}

SceneObject* SceneObject::FindChild(const std::string& path) const {
    const SceneObject* current = this;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        const auto found = std::find_if(current->children.begin(), current->children.end(),
                                        [&part](const auto& child) { return child->name == part; });
        if (found == current->children.end()) {
            return nullptr;
        }
        current = found->get();
    }
    return const_cast<SceneObject*>(current);
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = parent ? parent->children : scene->Roots();
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = parent ? parent->children : scene->roots;
    const int current = SiblingIndex();
    if (current < 0) {
        return;
    }
    auto self = siblings[static_cast<size_t>(current)];
    siblings.erase(siblings.begin() + current);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, std::move(self));
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void SceneObject::DetachFromParent() {
    if (parent) {
        auto& siblings = parent->children;
        std::erase_if(siblings, [this](const auto& child) { return child.get() == this; });
        parent = nullptr;
    } else if (scene) {
        scene->RemoveRoot(this);
    }
}

void SceneObject::AssignScene(Scene* newScene) {
    scene = newScene;
    for (const auto& child : children) {
        child->AssignScene(newScene);
    }
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    for (SceneObject* ancestor = newParent; ancestor; ancestor = ancestor->parent) {
        if (ancestor == this) {
            return;  // a parent cannot move under its own descendant
        }
    }
    const bool wasActive = ActiveInHierarchy();
    const glm::mat4 world = transform->CaptureWorld();
    auto self = shared_from_this();
    Scene* targetScene = newParent ? newParent->scene : scene;
    DetachFromParent();
    if (newParent) {
        parent = newParent;
        newParent->children.push_back(self);
    } else {
        targetScene->AddRoot(self);
    }
    AssignScene(targetScene);
    if (worldPositionStays) {
        transform->RestoreWorld(world);
    }
    const bool isActive = ActiveInHierarchy();
    if (wasActive != isActive && scene && scene->IsLive() && !Lifecycle::WakingSuspended()) {
        isActive ? Lifecycle::WakeTree(*this) : Lifecycle::SleepTree(*this);
    }
}

void SceneObject::MarkDestroyed() {
    pendingDestroy = true;
    for (const auto& component : components) {
        component->pendingDestroy = true;
    }
    for (const auto& child : children) {
        child->MarkDestroyed();
    }
}

void SceneObject::Destroy(SceneObject* object) {
    if (!object || object->pendingDestroy) {
        return;
    }
    SceneManager::QueueDestroy(object->shared_from_this());
}

void SceneObject::Destroy(Component* component) {
    if (!component || component->pendingDestroy) {
        return;
    }
    if (component == component->owner->transform) {
        Destroy(component->owner);  // an object never lives without its transform
        return;
    }
    SceneManager::QueueDestroy(component->shared_from_this());
}

void SceneObject::DontDestroyOnLoad(SceneObject* object) {
    if (!object) {
        return;
    }
    SceneObject* root = object;
    while (root->parent) {
        root = root->parent;
    }
    Scene& persistent = SceneManager::PersistentScene();
    if (root->scene == &persistent) {
        return;
    }
    auto kept = root->scene->RemoveRoot(root);
    persistent.AddRoot(kept);
    root->AssignScene(&persistent);
}

SceneObject* SceneObject::Find(const std::string& name) {
    return FindActive([&name](SceneObject& object) { return object.name == name; });
}

SceneObject* SceneObject::FindWithTag(const std::string& tag) {
    return FindActive([&tag](SceneObject& object) { return object.tag == tag; });
}

std::vector<SceneObject*> SceneObject::FindAllWithTag(const std::string& tag) {
    std::vector<SceneObject*> found;
    SceneManager::ForEachObject([&](SceneObject& object) {
        if (object.tag == tag && object.ActiveInHierarchy() && !object.pendingDestroy) {
            found.push_back(&object);
        }
    });
    return found;
}

}  // namespace engine
