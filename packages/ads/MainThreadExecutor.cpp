#include "packages/ads/MainThreadExecutor.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace ads {

void MainThreadExecutor::ExecuteInUpdate(Action action) {
    if (!action) {
        return;
    }
    std::lock_guard lock(mutex);
    queue.push_back(std::move(action));
}

int MainThreadExecutor::RunPending() {
    std::vector<Action> batch;
    {
        std::lock_guard lock(mutex);
        batch.swap(queue);
    }
    for (const Action& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("ads: main-thread action failed: ") + e.what());
        } catch (...) {
            engine::Log::Error("ads: main-thread action failed");
        }
    }
    return static_cast<int>(batch.size());
}

std::size_t MainThreadExecutor::PendingCount() const {
    std::lock_guard lock(mutex);
    return queue.size();
}

void MainThreadExecutor::Clear() {
    std::vector<Action> dropped;
    std::lock_guard lock(mutex);
    dropped.swap(queue);
}

}  // namespace ads
