#pragma once

#include <string_view>

namespace engine {

class Component;
class SceneObject;

/// Runs component hooks in the documented order, once each where they are one-shot, with
/// exceptions logged and contained. The only code that calls hooks.
class Lifecycle {
public:
    /// Awake (once) and OnEnable for every component of the subtree that is now active in
    /// hierarchy, in creation order.
    static void WakeTree(SceneObject& root);
    /// OnDisable for components of the subtree that were enabled, and ends their tasks.
    static void SleepTree(SceneObject& root);
    static void WakeComponent(Component& component);
    static void DisableComponent(Component& component);
    /// Start (once) then nothing else; called by the frame loop before the first Update.
    static void StartComponent(Component& component);
    static void UpdateComponent(Component& component);
    /// Steps every due task of the component; a task that throws is logged and ended.
    static void StepTasks(Component& component);
    /// OnDisable (if enabled) and OnDestroy (if awoken), tasks ended; the component then reads
    /// as destroyed.
    static void DestroyComponent(Component& component);
    /// Counts hook calls and task steps that may have changed the scene (wakes, starts, task
    /// resumes, disables, destructions). Per-frame Update calls are not counted.
    static long ActivityCount();
    /// Whether components added now wake at once (false while a scene or template is built).
    static bool WakingSuspended();

    /// While alive, added components and activated objects do not wake; the builder wakes the
    /// finished tree with WakeTree. Nests.
    class Suspension {
    public:
        Suspension();
        ~Suspension();
        Suspension(const Suspension&) = delete;
        Suspension& operator=(const Suspension&) = delete;
    };

private:
    static void Call(Component& component, void (Component::*hook)(), std::string_view hookName);
};

}  // namespace engine
