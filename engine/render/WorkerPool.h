#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// A few threads that run numbered jobs of one batch in parallel, the caller's thread helping.
/// Jobs of a batch must not depend on each other. Not for use from several threads at once.
class WorkerPool {
public:
    /// `threads` helpers beside the caller (0: the caller does everything).
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /// Runs job(0) … job(count − 1) and returns when all are done.
    void Run(int count, const std::function<void(int)>& job);
    int Threads() const { return static_cast<int>(threads.size()); }

    /// Helpers worth having on this machine: up to three beside the caller.
    static int DefaultThreads();

private:
    void Work();
    /// Takes and runs jobs of the current batch until none are left.
    void RunJobs(std::unique_lock<std::mutex>& lock);

    std::vector<std::thread> threads;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    const std::function<void(int)>* current = nullptr;
    int next = 0;
    int count = 0;
    int running = 0;
    long batch = 0;
    bool stopping = false;
};

}  // namespace engine
