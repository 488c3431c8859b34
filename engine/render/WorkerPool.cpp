#include "engine/render/WorkerPool.h"

#include <algorithm>

namespace engine {

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& thread : threads) {
        thread.join();
    }
}

int WorkerPool::DefaultHelpers() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 0, 3);
}

void WorkerPool::Run(int jobs, const std::function<void(int)>& job) {
    if (jobs <= 0) {
        return;
    }
    while (static_cast<int>(threads.size()) < helpers && jobs > 1) {
        threads.emplace_back([this] { Work(); });
    }
    std::unique_lock<std::mutex> lock(mutex);
    current = &job;
    next = 0;
    count = jobs;
    ++batch;
    wake.notify_all();
    RunJobs(lock);
    finished.wait(lock, [this] { return next >= count && running == 0; });
    current = nullptr;
}

void WorkerPool::RunJobs(std::unique_lock<std::mutex>& lock) {
    while (current && next < count) {
        const int index = next++;
        const std::function<void(int)>& job = *current;
        ++running;
        lock.unlock();
        job(index);
        lock.lock();
        --running;
    }
    if (next >= count && running == 0) {
        finished.notify_all();
    }
}

void WorkerPool::Work() {
    std::unique_lock<std::mutex> lock(mutex);
    long seen = 0;
    while (true) {
        wake.wait(lock, [&] { return stopping || (batch != seen && current && next < count); });
        if (stopping) {
            return;
        }
        seen = batch;
        RunJobs(lock);
    }
}

}  // namespace engine
