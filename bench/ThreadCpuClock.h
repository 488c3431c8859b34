#pragma once

namespace bench {

/// CPU time the calling thread has used, in seconds (CLOCK_THREAD_CPUTIME_ID). A frame's cost
/// read this way leaves out time the thread spent waiting and what other processes on a shared
/// machine took from it.
class ThreadCpuClock {
public:
    static double Seconds();
};

}  // namespace bench
