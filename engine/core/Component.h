#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Task.h"
#include "engine/core/TaskHandle.h"

namespace engine {

class SceneObject;
class Transform;

/// Behaviour attached to a scene object. Hooks run in this order: Awake once when the object is
/// first active in hierarchy; OnEnable whenever it becomes enabled and active; Start once before
/// its first Update; Update every frame while enabled and active; OnDisable; OnDestroy when it
/// is destroyed (end of frame). An exception escaping a hook is logged and contained.
/// Components are owned by their object and never copied.
class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// The object this component is attached to. Valid for the component's whole life.
    SceneObject& GetSceneObject() const { return *owner; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled; }
    /// Enabling or disabling runs OnEnable / OnDisable when the object is active in hierarchy.
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed; }

    /// Unqualified class name, as shown in the log and the scene dump.
    std::string ClassName() const;

    template <typename T>
    T* GetComponent() const;

    /// Starts a stepped task on this component; its first step runs inside this call. The
    /// task ends when it returns, when stopped, or when this object is deactivated or
    /// destroyed.
    TaskHandle StartCoroutine(Task task);
    void StopCoroutine(const TaskHandle& handle);
    void StopAllCoroutines();
    /// Number of tasks still running (tests, dump).
    int RunningTaskCount() const;

    /// Calls the operation registered under `operation` for this class after `delay` seconds of
    /// game time. An unknown name is an error in the log.
    void Invoke(const std::string& operation, float delay);
    void CancelInvoke();
    bool IsInvoking() const;

    /// Registers `method` as operation `name` of class T, for Invoke.
    template <typename T>
    static void RegisterOperation(const std::string& name, void (T::*method)()) {
        OperationTable()[std::type_index(typeid(T))][name] = [method](Component& target) {
            (static_cast<T&>(target).*method)();
        };
    }

    /// Adds the component's observable state to its entry in the scene dump.
    virtual void DumpFields(nlohmann::json& out) const;

    std::shared_ptr<Component> SharedFromThis() { return shared_from_this(); }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Lifecycle;

    using Operation = std::function<void(Component&)>;
    static std::map<std::type_index, std::map<std::string, Operation>>& OperationTable();
    Task InvokeAfter(Operation call, float delay);

    SceneObject* owner = nullptr;
    long serial = 0;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enableCalled = false;
    bool destroyed = false;
    bool pendingDestroy = false;
    std::vector<std::shared_ptr<TaskSlot>> tasks;
    std::vector<TaskHandle> invokes;
};

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {
template <typename T>
T* Component::GetComponent() const {
    return owner->template GetComponent<T>();
}
}  // namespace engine
