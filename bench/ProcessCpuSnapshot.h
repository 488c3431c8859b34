#pragma once

#include <sys/types.h>

#include <map>
#include <string>

namespace bench {

/// The CPU a running process has used so far, from /proc: the whole process's user + system
/// time (utime + stime of /proc/<pid>/stat, which keeps the time of threads that have ended)
/// and, for each live thread, its name, its own ticks, its run time in nanoseconds
/// (schedstat, not rounded to ticks) and how often it gave up the CPU (its wake-ups, near
/// enough). Two snapshots give the figures of the time between them.
class ProcessCpuSnapshot {
public:
    struct Thread {
        std::string name;
        long ticks = 0;
        long long runNanoseconds = 0;
        long voluntarySwitches = 0;
    };

    /// Reads `pid` now; Valid() is false when the process is gone or unreadable.
    static ProcessCpuSnapshot Take(pid_t pid);

    bool Valid() const { return valid; }
    double TakenAtSeconds() const { return takenAt; }  ///< steady clock
    long Ticks() const { return ticks; }
    const std::map<pid_t, Thread>& Threads() const { return threads; }
    /// Run time of the live threads, in nanoseconds.
    long long RunNanoseconds() const;

    static double TicksPerSecond();

private:
    bool valid = false;
    double takenAt = 0.0;
    long ticks = 0;
    std::map<pid_t, Thread> threads;
};

}  // namespace bench
