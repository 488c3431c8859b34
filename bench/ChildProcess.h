#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bench {

/// One run of a program under measurement. Its standard error is read line by line, each line
/// stamped with the seconds since just before the program was started; standard output and
/// input are /dev/null. Its peak resident memory comes from the kernel when it ends.
class ChildProcess {
public:
    struct Line {
        double seconds = 0.0;
        std::string text;
    };

    struct Result {
        bool started = false;
        std::chrono::system_clock::time_point startedAt;  ///< to compare with file times
        std::string startError;
        int exitStatus = -1;  ///< -1 when it died of a signal or was killed at the time limit
        bool timedOut = false;
        double wallSeconds = 0.0;  ///< start to exit
        long peakRssKib = 0;       ///< ru_maxrss of this child alone
        std::vector<Line> lines;

        /// Arrival time of the first line that contains `needle`, if any.
        std::optional<double> TimeOfLine(std::string_view needle) const;
        /// The first line that contains `needle`, if any.
        const Line* FindLine(std::string_view needle) const;
        /// Writes "bench: <what> (exit N)" to standard error, then every line the run wrote.
        void PrintFailure(const std::string& what) const;
    };

    using Environment = std::vector<std::pair<std::string, std::string>>;
    /// Called for each line as it arrives, with the child still running.
    using LineHook = std::function<void(pid_t, const Line&)>;
    /// Called every few milliseconds while the child runs, with the seconds since its start.
    using PollHook = std::function<void(pid_t, double)>;

    /// Runs `arguments` (the first is the program's path) with `environment` set over this
    /// process's environment, and waits for it; a run longer than `timeoutSeconds` is killed.
    static Result Run(const std::vector<std::string>& arguments, const Environment& environment,
                      double timeoutSeconds, const LineHook& onLine = {},
                      const PollHook& onPoll = {});
};

}  // namespace bench
