#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Scene;

/// How a registered scene is made: `prepare` loads its resources and may run off the main
/// thread (it must not touch the scene graph); `build` creates its objects on the main thread.
struct SceneDefinition {
    std::function<void()> prepare;
    std::function<void(Scene&)> build;
};

/// The loaded scenes and the frame's walk over them. Main thread only, except the prepare step
/// of a background load.
class SceneManager {
public:
    static void RegisterScene(const std::string& name, SceneDefinition definition);
    static bool IsRegistered(const std::string& name);

    /// While one is alive the caller is inside a frame: destruction and LoadScene wait for the
    /// end of the outermost scope, which destroys what was destroyed and then runs the last
    /// LoadScene asked for. Nests: RunFrame opens one, Engine::Step one round the whole frame.
    class FrameScope {
    public:
        FrameScope();
        ~FrameScope();
        FrameScope(const FrameScope&) = delete;
        FrameScope& operator=(const FrameScope&) = delete;
    };

    /// Replaces every loaded scene with `name` (objects kept by DontDestroyOnLoad survive).
    /// Inside a frame it happens at the end of that frame. An unknown name is logged.
    static void LoadScene(const std::string& name);
    /// Prepares `name` on a loader thread; progress stops at 0.9 until activation is allowed,
    /// then the scene is built on the main thread and replaces the others. Null (logged) for an
    /// unknown name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    /// Blocks until every background preparation has finished. Headless runs call it before
    /// each frame: their game time would otherwise outrun the loader threads, and a script
    /// waiting N seconds would find a different scene from run to run.
    static void AwaitPreparations();

    /// The scene new objects go to; null before any scene exists.
    static Scene* ActiveScene();
    /// Scene holding the objects that survive scene changes; created on first use.
    static Scene& PersistentScene();
    static std::vector<Scene*> LoadedScenes();
    /// The scene objects are added to when created with no parent (creates an empty scene
    /// "Untitled" when none is loaded).
    static Scene& SceneForNewObjects();

    /// Active components of type T among the loaded scenes, in tree order.
    template <typename T>
    static std::vector<T*> FindObjectsOfType() {
        std::vector<T*> found;
        ForEachObject([&found](SceneObject& object) {
            if (!object.ActiveInHierarchy() || object.IsDestroyed()) {
                return;
            }
            // T may be an interface that components implement, so test each component.
            for (const auto& component : object.Components()) {
                T* typed = dynamic_cast<T*>(component.get());
                if (typed && !component->IsDestroyed()) {
                    found.push_back(typed);
                }
            }
        });
        return found;
    }
    template <typename T>
    static T* FindObjectOfType() {
        auto all = FindObjectsOfType<T>();
        return all.empty() ? nullptr : all.front();
    }
    /// Every object of the loaded scenes (persistent scene last), depth first.
    static void ForEachObject(const std::function<void(SceneObject&)>& visit);

    /// One frame's scene work: scene activations, Start, Update, tasks, then end-of-frame
    /// destruction and deferred scene loads.
    static void RunFrame();
    static void QueueDestroy(std::shared_ptr<SceneObject> object);
    static void QueueDestroy(std::shared_ptr<Component> component);
    /// Whether the next frame is needed at once (a task waits for the next frame, a load or a
    /// scene switch is pending). Otherwise `wakeAt` is the earliest game time a waiting task
    /// resumes at (infinity when none waits).
    static bool NeedsNextFrame(double& wakeAt);
    /// Called on the loader thread when a background load has prepared its scene.
    static void SetPreparedNotifier(std::function<void()> notifier);
    /// Destroys everything and forgets registered scenes (tests, shutdown).
    static void Reset();
    /// Destroys every object now, keeping registrations (shutdown).
    static void UnloadAll();

private:
    static void ActivatePendingLoads();
    static void FlushDestroyed();
    /// The end of the outermost FrameScope.
    static void EndFrame();
    static void ReplaceScenes(const std::string& name, bool prepared);
};

}  // namespace engine
