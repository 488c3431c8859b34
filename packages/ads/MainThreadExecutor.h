#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace ads {

/// Actions handed over from any thread, to be run on the main thread at its next update.
class MainThreadExecutor {
public:
    using Action = std::function<void()>;

    /// Queues `action`. Thread-safe.
    void ExecuteInUpdate(Action action);
    /// Runs, in order, the actions queued before this call; actions they queue wait for the
    /// next call. An action that throws is logged as an error and the others still run. Main
    /// thread only. Returns how many ran.
    int RunPending();
    std::size_t PendingCount() const;
    /// Forgets every queued action.
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<Action> queue;
};

}  // namespace ads
