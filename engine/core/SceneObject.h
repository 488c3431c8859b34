#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class Transform;
class RectTransform;
class Scene;

/// A node of the scene graph: a name, a tag, an active flag, a parent, ordered children and
/// components (the first is always its Transform, or RectTransform for UI objects). Objects
/// are owned by their parent or scene; hold them through Ref<SceneObject>. Destroy() takes
/// effect at the end of the frame.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    /// Creates an object at the root of the scene being built, or of the active scene, or under
    /// `parent`. With `rect` it carries a RectTransform (a UI element).
    static SceneObject* Create(const std::string& name, SceneObject* parent = nullptr,
                               bool rect = false);
    /// Deferred to the end of the frame; children go with it. Null is ignored.
    static void Destroy(SceneObject* object);
    static void Destroy(Component* component);
    /// Keeps the object (a root, or its root) when a scene replaces all others.
    static void DontDestroyOnLoad(SceneObject* object);

    /// First active object with that name (tree order over the loaded scenes), or null.
    static SceneObject* Find(const std::string& name);
    /// First active object with that tag, or null; all of them.
    static SceneObject* FindWithTag(const std::string& tag);
    static std::vector<SceneObject*> FindAllWithTag(const std::string& tag);

    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name; }
    void SetName(const std::string& value) { name = value; }
    const std::string& Tag() const { return tag; }
    void SetTag(const std::string& value) { tag = value; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    /// Runs Awake / OnEnable or OnDisable on the components whose activity changes, and ends
    /// the tasks of deactivated components.
    void SetActive(bool value);
    bool IsDestroyed() const { return pendingDestroy; }

    SceneObject* Parent() const { return parent; }
    const std::vector<std::shared_ptr<SceneObject>>& Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    SceneObject* Child(int index) const;
    /// Direct child by name, or a descendant by a "a/b/c" path.
    SceneObject* FindChild(const std::string& path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    /// Moves the object under `newParent` (null: to the root of its scene), as last child.
    /// With `worldPositionStays` its world placement is kept.
    void SetParent(SceneObject* newParent, bool worldPositionStays = true);
    Scene* GetScene() const { return scene; }

    Transform& GetTransform() const { return *transform; }
    RectTransform* GetRectTransform() const;

    /// Adds a component; in a running scene it wakes and is enabled inside this call.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::shared_ptr<T>(new T(std::forward<Args>(args)...));
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : components) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                return typed;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                found.push_back(typed);
            }
        }
        return found;
    }
    /// This object's or the first descendant's component of type T (tree order).
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& Components() const { return components; }

    std::shared_ptr<SceneObject> SharedFromThis() { return shared_from_this(); }

private:
    friend class SceneManager;
    friend class Lifecycle;
    friend class Scene;
    friend class Component;

    SceneObject(std::string name, Scene* scene);
    void Attach(std::shared_ptr<Component> component);
    void DetachFromParent();
    void AssignScene(Scene* newScene);
    void MarkDestroyed();

    std::string name;
    std::string tag = "Untagged";
    bool activeSelf = true;
    bool pendingDestroy = false;
    SceneObject* parent = nullptr;
    Scene* scene = nullptr;
    Transform* transform = nullptr;
    std::vector<std::shared_ptr<SceneObject>> children;
    std::vector<std::shared_ptr<Component>> components;
};

}  // namespace engine
