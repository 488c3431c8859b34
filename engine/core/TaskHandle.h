#pragma once

#include <memory>

#include "engine/core/Task.h"

namespace engine {

/// One running task as its component keeps it.
struct TaskSlot {
    Task task;
    bool stopped = false;
    bool running = false;
};

/// The caller's handle on a started task: it can be stopped through it and tells whether it
/// still runs. Reads as not running once the task ended or its component is gone.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<TaskSlot> slot) : slot(std::move(slot)) {}

    bool Running() const {
        auto locked = slot.lock();
        return locked && !locked->stopped && !locked->task.Done();
    }
    explicit operator bool() const { return Running(); }
    /// Stops the task: it is never resumed again. Safe to call on an ended task.
    void Stop() const {
        if (auto locked = slot.lock()) {
            locked->stopped = true;
        }
    }

private:
    std::weak_ptr<TaskSlot> slot;
};

}  // namespace engine
