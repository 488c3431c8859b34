#pragma once

#include <mutex>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

/// Base of the components that exist once: `Instance` finds the active component of class T
/// among the loaded scenes, or creates one on a new object that survives scene changes. Each T
/// has its own cache, lock and quitting flag; once the application quits, no instance is handed
/// out any more.
template <typename T>
class Singleton : public engine::Component {
public:
    /// The single instance, or null after the application has begun to quit.
    static T* Instance() {
        State& state = TheState();
        // A class first read after the quit notification has no listener that could have
        // raised its flag.
        if (engine::Application::IsQuitting()) {
            state.applicationIsQuitting = true;
        }
        if (state.applicationIsQuitting) {
            engine::Log::Warning("[Singleton] Instance '" + engine::TypeName::Of<T>() +
                                 "' already destroyed on application quit. Won't create again - "
                                 "returning null.");
            return nullptr;
        }
        std::lock_guard lock(state.thisLock);
        if (!state.instance) {
            state.instance = Lookup();
        }
        return state.instance.Get();
    }

protected:
    Singleton() = default;

private:
    struct State {
        engine::Ref<T> instance;
        // Recursive: a created instance wakes inside the lookup and may read Instance itself.
        std::recursive_mutex thisLock;
        bool applicationIsQuitting = false;

        State() {
            engine::Application::AddQuitListener([this]() { applicationIsQuitting = true; });
        }
    };

    static State& TheState() {
        static State state;
        return state;
    }

    static engine::Ref<T> Lookup() {
        const auto found = engine::SceneManager::FindObjectsOfType<T>();
        if (found.size() > 1) {
            engine::Log::Error(
                "[Singleton] Something went really wrong  - there should never be more than 1 "
                "singleton! Reopening the scene might fix it.");
            return engine::Ref<T>(found.front());
        }
        if (!found.empty()) {
            return engine::Ref<T>(found.front());
        }
        const std::string typeName = engine::TypeName::Of<T>();
        engine::SceneObject* object = engine::SceneObject::Create("(singleton) " + typeName);
        engine::SceneObject::DontDestroyOnLoad(object);
        engine::Ref<T> created(object->AddComponent<T>());
        engine::Log::Info("[Singleton] An instance of " + typeName +
                          " is needed in the scene, so '" + object->Name() +
                          "' was created with DontDestroyOnLoad.");
        return created;
    }
};
