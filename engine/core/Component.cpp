#include "engine/core/Component.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"

namespace engine {

Transform& Component::GetTransform() const { return owner->GetTransform(); }
const std::string& Component::Name() const { return owner->Name(); }
std::string Component::ClassName() const { return TypeName::Of(typeid(*this)); }

bool Component::IsActiveAndEnabled() const {
    return enabled && !destroyed && owner->ActiveInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    enabled = value;
    if (!owner->GetScene() || Lifecycle::WakingSuspended()) {
        return;
    }
    if (value) {
        Lifecycle::WakeComponent(*this);
    } else {
        Lifecycle::DisableComponent(*this);
    }
}

TaskHandle Component::StartCoroutine(Task task) {
    if (destroyed || !owner->ActiveInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the object '" + Name() +
                     "' is inactive");
        return {};
    }
    auto slot = std::make_shared<TaskSlot>();
    slot->task = std::move(task);
    tasks.push_back(slot);
    slot->running = true;
    const std::exception_ptr error = slot->task.Resume();
    slot->running = false;
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error("Task of " + ClassName() + " on '" + Name() + "' failed: " + e.what());
        } catch (...) {
            Log::Error("Task of " + ClassName() + " on '" + Name() + "' failed");
        }
        slot->stopped = true;
    }
    return TaskHandle(slot);
}

void Component::StopCoroutine(const TaskHandle& handle) { handle.Stop(); }

void Component::StopAllCoroutines() {
    for (const auto& slot : tasks) {
        slot->stopped = true;
    }
    std::erase_if(tasks, [](const auto& slot) { return !slot->running; });
}

int Component::RunningTaskCount() const {
    return static_cast<int>(std::count_if(tasks.begin(), tasks.end(), [](const auto& slot) {
        return !slot->stopped && !slot->task.Done();
    }));
}

std::map<std::type_index, std::map<std::string, Component::Operation>>&
Component::OperationTable() {
    static std::map<std::type_index, std::map<std::string, Operation>> table;
    return table;
}

void Component::Invoke(const std::string& operation, float delay) {
    const auto& table = OperationTable();
    const auto byClass = table.find(std::type_index(typeid(*this)));
    if (byClass == table.end() || !byClass->second.contains(operation)) {
        Log::Error("Trying to Invoke method " + ClassName() + "." + operation +
                   " couldn't be called.");
        return;
    }
    invokes.push_back(StartCoroutine(InvokeAfter(byClass->second.at(operation), delay)));
}

Task Component::InvokeAfter(Operation call, float delay) {
    co_await Task::WaitSeconds(delay);
    call(*this);
}

void Component::CancelInvoke() {
    for (const auto& handle : invokes) {
        handle.Stop();
    }
    invokes.clear();
}

bool Component::IsInvoking() const {
    return std::any_of(invokes.begin(), invokes.end(), [](const auto& h) { return h.Running(); });
}

void Component::DumpFields(nlohmann::json&) const {}

}  // namespace engine
