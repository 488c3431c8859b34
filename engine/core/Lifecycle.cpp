#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
long& Activity() {
    static long count = 0;
    return count;
}

int& SuspendDepth() {
    static int depth = 0;
    return depth;
}

void CollectComponents(SceneObject& root, std::vector<std::shared_ptr<Component>>& out) {
    for (const auto& component : root.Components()) {
        out.push_back(component);
    }
    for (const auto& child : root.Children()) {
        CollectComponents(*child, out);
    }
}

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}
}  // namespace

Lifecycle::Suspension::Suspension() {
    ++SuspendDepth();
}
Lifecycle::Suspension::~Suspension() {
    --SuspendDepth();
}
bool Lifecycle::WakingSuspended() {
    return SuspendDepth() > 0;
}
long Lifecycle::ActivityCount() {
    return Activity();
}

void Lifecycle::Call(Component& component, void (Component::*hook)(), std::string_view hookName) {
    if (hook != &Component::Update) {
        ++Activity();
    }
    try {
        (component.*hook)();
    } catch (...) {
        Log::Error(component.ClassName() + "." + std::string(hookName) + " on '" +
                   component.Name() + "' failed: " + Describe(std::current_exception()));
    }
}

void Lifecycle::WakeTree(SceneObject& root) {
    std::vector<std::shared_ptr<Component>> components;
    CollectComponents(root, components);
    std::stable_sort(components.begin(), components.end(),
                     [](const auto& a, const auto& b) { return a->serial < b->serial; });
    for (const auto& component : components) {
        WakeComponent(*component);
    }
}

void Lifecycle::WakeComponent(Component& component) {
    if (component.destroyed || component.pendingDestroy ||
        !component.GetSceneObject().ActiveInHierarchy()) {
        return;
    }
    if (!component.awoken) {
        component.awoken = true;
        Call(component, &Component::Awake, "Awake");
    }
    if (component.enabled && !component.enableCalled &&
        component.GetSceneObject().ActiveInHierarchy()) {
        component.enableCalled = true;
        Call(component, &Component::OnEnable, "OnEnable");
    }
}

void Lifecycle::SleepTree(SceneObject& root) {
    std::vector<std::shared_ptr<Component>> components;
    CollectComponents(root, components);
    for (const auto& component : components) {
        DisableComponent(*component);
        component->StopAllCoroutines();
    }
}

void Lifecycle::DisableComponent(Component& component) {
    if (component.enableCalled) {
        component.enableCalled = false;
        Call(component, &Component::OnDisable, "OnDisable");
    }
}

void Lifecycle::StartComponent(Component& component) {
    if (component.started || !component.enableCalled) {
        return;
    }
    component.started = true;
    Call(component, &Component::Start, "Start");
}

void Lifecycle::UpdateComponent(Component& component) {
    if (component.enableCalled && component.started && !component.destroyed) {
        Call(component, &Component::Update, "Update");
    }
}

void Lifecycle::StepTasks(Component& component) {
    // Tasks started while stepping are appended; they already ran their first step.
    const auto slots = component.tasks;
    for (const auto& slot : slots) {
        if (component.destroyed) {
            break;
        }
        if (slot->stopped || !slot->task.Due()) {
            continue;
        }
        slot->running = true;
        ++Activity();
        const std::exception_ptr error = slot->task.Resume();
        slot->running = false;
        if (error) {
            Log::Error("Task of " + component.ClassName() + " on '" + component.Name() +
                       "' failed: " + Describe(error));
            slot->stopped = true;
        }
    }
    std::erase_if(component.tasks, [](const auto& slot) {
        return !slot->running && (slot->stopped || slot->task.Done());
    });
}

void Lifecycle::DestroyComponent(Component& component) {
    if (component.destroyed) {
        return;
    }
    DisableComponent(component);
    if (component.awoken) {
        Call(component, &Component::OnDestroy, "OnDestroy");
    }
    component.StopAllCoroutines();
    component.destroyed = true;
}

}  // namespace engine
