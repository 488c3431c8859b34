#include "engine/core/SceneManager.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
constexpr float HELD_PROGRESS = 0.9f;

struct PendingLoad {
    std::shared_ptr<AsyncOperation> operation;
    std::thread loader;
};

struct State {
    std::map<std::string, SceneDefinition> definitions;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> persistent;
    std::vector<PendingLoad> pendingLoads;
    std::optional<std::string> pendingSceneLoad;
    std::vector<std::shared_ptr<SceneObject>> doomedObjects;
    std::vector<std::shared_ptr<Component>> doomedComponents;
    // Open FrameScopes; destruction and LoadScene are deferred while above 0.
    int frameDepth = 0;
    std::function<void()> preparedNotifier;
};

State& TheState() {
    static State state;
    return state;
}

void CollectComponents(SceneObject& object, std::vector<std::shared_ptr<Component>>& out) {
    for (const auto& component : object.Components()) {
        out.push_back(component);
    }
    for (const auto& child : object.Children()) {
        CollectComponents(*child, out);
    }
}

void VisitTree(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
    visit(object);
    // Copy: a visitor may add children.
    const auto children = object.Children();
    for (const auto& child : children) {
        VisitTree(*child, visit);
    }
}

/// Runs OnDisable / OnDestroy over the whole subtree; the caller drops the last reference.
void DestroyTree(SceneObject& object) {
    std::vector<std::shared_ptr<Component>> components;
    CollectComponents(object, components);
    for (const auto& component : components) {
        Lifecycle::DestroyComponent(*component);
    }
}

void UnloadScene(Scene& scene) {
    const auto roots = scene.Roots();
    for (const auto& root : roots) {
        DestroyTree(*root);
    }
}
}  // namespace

void SceneManager::RegisterScene(const std::string& name, SceneDefinition definition) {
    TheState().definitions[name] = std::move(definition);
}

bool SceneManager::IsRegistered(const std::string& name) {
    return TheState().definitions.contains(name);
}

void SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
        return;
    }
    if (TheState().frameDepth > 0) {
        TheState().pendingSceneLoad = name;
        return;
    }
    ReplaceScenes(name, false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>(name);
    std::function<void()> prepare = TheState().definitions[name].prepare;
    std::function<void()> notify = TheState().preparedNotifier;
    std::thread loader([operation, prepare, notify]() {
        try {
            if (prepare) {
                prepare();
            }
        } catch (const std::exception& e) {
            Log::Error("Preparing scene '" + operation->SceneName() + "' failed: " + e.what());
        }
        operation->SetProgress(HELD_PROGRESS);
        operation->MarkPrepared();
        if (notify) {
            notify();
        }
    });
    TheState().pendingLoads.push_back({operation, std::move(loader)});
    return operation;
}

void SceneManager::AwaitPreparations() {
    for (PendingLoad& load : TheState().pendingLoads) {
        if (load.loader.joinable()) {
            load.loader.join();
        }
    }
}

Scene* SceneManager::ActiveScene() {
    auto& scenes = TheState().scenes;
    return scenes.empty() ? nullptr : scenes.back().get();
}

Scene& SceneManager::PersistentScene() {
    auto& persistent = TheState().persistent;
    if (!persistent) {
        persistent = std::make_unique<Scene>("DontDestroyOnLoad");
        persistent->live = true;
    }
    return *persistent;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> loaded;
    for (const auto& scene : TheState().scenes) {
        loaded.push_back(scene.get());
    }
    if (TheState().persistent) {
        loaded.push_back(TheState().persistent.get());
    }
    return loaded;
}

Scene& SceneManager::SceneForNewObjects() {
    auto& scenes = TheState().scenes;
    if (scenes.empty()) {
        scenes.push_back(std::make_unique<Scene>("Untitled"));
        scenes.back()->live = true;
    }
    return *scenes.back();
}

void SceneManager::ForEachObject(const std::function<void(SceneObject&)>& visit) {
    for (Scene* scene : LoadedScenes()) {
        const auto roots = scene->Roots();
        for (const auto& root : roots) {
            VisitTree(*root, visit);
        }
    }
}

void SceneManager::ReplaceScenes(const std::string& name, bool prepared) {
    State& state = TheState();
    const SceneDefinition definition = state.definitions.at(name);
    if (!prepared && definition.prepare) {
        // Runs at the end of a frame too, where nothing may escape; as on the loader thread, a
        // failed preparation is logged and the scene built with what there is.
        try {
            definition.prepare();
        } catch (const std::exception& e) {
            Log::Error("Preparing scene '" + name + "' failed: " + e.what());
        }
    }
    auto previous = std::move(state.scenes);
    state.scenes.clear();
    for (const auto& scene : previous) {
        UnloadScene(*scene);
    }
    // Destruction hooks may have queued more objects of these scenes; they must leave their
    // parents and scenes while those still exist.
    FlushDestroyed();
    previous.clear();

    state.scenes.push_back(std::make_unique<Scene>(name));
    Scene& scene = *state.scenes.back();
    {
        Lifecycle::Suspension suspension;
        try {
            if (definition.build) {
                definition.build(scene);
            }
        } catch (const std::exception& e) {
            Log::Error("Building scene '" + name + "' failed: " + e.what());
        }
    }
    scene.live = true;
    std::vector<std::shared_ptr<Component>> components;
    for (const auto& root : scene.Roots()) {
        CollectComponents(*root, components);
    }
    std::stable_sort(components.begin(), components.end(),
                     [](const auto& a, const auto& b) { return a->serial < b->serial; });
    for (const auto& component : components) {
        Lifecycle::WakeComponent(*component);
    }
}

void SceneManager::ActivatePendingLoads() {
    auto& pending = TheState().pendingLoads;
    for (size_t i = 0; i < pending.size();) {
        PendingLoad& load = pending[i];
        if (!load.operation->Prepared() || !load.operation->AllowSceneActivation()) {
            ++i;
            continue;
        }
        if (load.loader.joinable()) {
            load.loader.join();
        }
        auto operation = load.operation;
        pending.erase(pending.begin() + static_cast<long>(i));
        ReplaceScenes(operation->SceneName(), true);
        operation->MarkDone();
    }
}

SceneManager::FrameScope::FrameScope() {
    ++TheState().frameDepth;
}

SceneManager::FrameScope::~FrameScope() {
    if (--TheState().frameDepth == 0) {
        EndFrame();
    }
}

void SceneManager::EndFrame() {
    FlushDestroyed();
    if (auto name = std::exchange(TheState().pendingSceneLoad, std::nullopt)) {
        ReplaceScenes(*name, false);
    }
}

void SceneManager::RunFrame() {
    FrameScope frame;
    ActivatePendingLoads();

    std::vector<std::shared_ptr<Component>> components;
    for (Scene* scene : LoadedScenes()) {
        for (const auto& root : scene->Roots()) {
            CollectComponents(*root, components);
        }
    }
    for (const auto& component : components) {
        Lifecycle::StartComponent(*component);
    }
    for (const auto& component : components) {
        Lifecycle::UpdateComponent(*component);
    }
    for (const auto& component : components) {
        Lifecycle::StepTasks(*component);
    }
    FlushDestroyed();
    // A task may just have allowed a prepared load to activate; do it now, not a frame later.
    ActivatePendingLoads();
}

void SceneManager::QueueDestroy(std::shared_ptr<SceneObject> object) {
    object->MarkDestroyed();
    TheState().doomedObjects.push_back(std::move(object));
    if (TheState().frameDepth == 0) {
        FlushDestroyed();
    }
}

void SceneManager::QueueDestroy(std::shared_ptr<Component> component) {
    component->pendingDestroy = true;
    TheState().doomedComponents.push_back(std::move(component));
    if (TheState().frameDepth == 0) {
        FlushDestroyed();
    }
}

void SceneManager::FlushDestroyed() {
    State& state = TheState();
    // Destruction hooks may destroy more; loop until the queues stay empty.
    while (!state.doomedObjects.empty() || !state.doomedComponents.empty()) {
        auto components = std::move(state.doomedComponents);
        state.doomedComponents.clear();
        for (const auto& component : components) {
            Lifecycle::DestroyComponent(*component);
            auto& owned = component->owner->components;
            std::erase_if(owned, [&](const auto& c) { return c == component; });
        }
        auto objects = std::move(state.doomedObjects);
        state.doomedObjects.clear();
        for (const auto& object : objects) {
            DestroyTree(*object);
            object->DetachFromParent();
        }
    }
}

bool SceneManager::NeedsNextFrame(double& wakeAt) {
    State& state = TheState();
    wakeAt = std::numeric_limits<double>::infinity();
    if (!state.pendingLoads.empty() || state.pendingSceneLoad) {
        return true;
    }
    bool needsFrame = false;
    ForEachObject([&](SceneObject& object) {
        for (const auto& component : object.Components()) {
            for (const auto& slot : component->tasks) {
                if (slot->stopped || slot->task.Done()) {
                    continue;
                }
                if (slot->task.Waiting() == Task::WaitKind::Seconds) {
                    wakeAt = std::min(wakeAt, slot->task.ResumeTime());
                } else {
                    needsFrame = true;
                }
            }
        }
    });
    return needsFrame;
}

void SceneManager::SetPreparedNotifier(std::function<void()> notifier) {
    TheState().preparedNotifier = std::move(notifier);
}

void SceneManager::UnloadAll() {
    State& state = TheState();
    AwaitPreparations();
    state.pendingLoads.clear();
    FlushDestroyed();
    for (const auto& scene : state.scenes) {
        UnloadScene(*scene);
    }
    if (state.persistent) {
        UnloadScene(*state.persistent);
    }
    state.scenes.clear();
    state.persistent.reset();
    state.pendingSceneLoad.reset();
}

void SceneManager::Reset() {
    UnloadAll();
    TheState().definitions.clear();
}

}  // namespace engine
