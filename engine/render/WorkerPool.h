#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// A few threads that run numbered jobs of one batch in parallel, the caller's thread helping.
/// Jobs of a batch must not depend on each other. Not for use from several threads at once.
/// The helpers start with the first batch, so a pool that is never used costs no threads.
class WorkerPool {
public:
    /// `helpers` threads beside the caller (0: the caller does everything).
    explicit WorkerPool(int helpers) : helpers(helpers) {}
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /// Runs job(0) … job(count − 1) and returns when all are done.
    void Run(int count, const std::function<void(int)>& job);
    int Helpers() const { return helpers; }

    /// Helpers worth having on this machine: up to three beside the caller.
    static int DefaultHelpers();

private:
    void Work();
    /// Takes and runs jobs of the current batch until none are left.
    void RunJobs(std::unique_lock<std::mutex>& lock);

    int helpers;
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
