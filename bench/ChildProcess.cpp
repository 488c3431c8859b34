#include "bench/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>

extern char** environ;

namespace bench {

namespace {
// Short enough that a line's arrival time is read within a fraction of a frame.
constexpr int POLL_MILLISECONDS = 5;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::vector<std::string> MergedEnvironment(const ChildProcess::Environment& overrides) {
    std::map<std::string, std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text(*entry);
        const size_t equals = text.find('=');
        if (equals != std::string::npos) {
            merged[text.substr(0, equals)] = text.substr(equals + 1);
        }
    }
    for (const auto& [name, value] : overrides) {
        merged[name] = value;
    }
    std::vector<std::string> out;
    for (const auto& [name, value] : merged) {
        out.push_back(name + "=" + value);
    }
    return out;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& text : texts) {
        out.push_back(text.data());
    }
    out.push_back(nullptr);
    return out;
}
}  // namespace

const ChildProcess::Line* ChildProcess::Result::FindLine(std::string_view needle) const {
    for (const Line& line : lines) {
        if (line.text.find(needle) != std::string::npos) {
            return &line;
        }
    }
    return nullptr;
}

void ChildProcess::Result::PrintFailure(const std::string& what) const {
    std::fprintf(stderr, "bench: %s (exit %d%s)\n", what.c_str(), exitStatus,
                 timedOut ? ", killed at the time limit" : "");
    for (const Line& line : lines) {
        std::fprintf(stderr, "  | %s\n", line.text.c_str());
    }
}

std::optional<double> ChildProcess::Result::TimeOfLine(std::string_view needle) const {
    const Line* line = FindLine(needle);
    return line ? std::optional<double>(line->seconds) : std::nullopt;
}

ChildProcess::Result ChildProcess::Run(const std::vector<std::string>& arguments,
                                       const Environment& environment, double timeoutSeconds,
                                       const LineHook& onLine, const PollHook& onPoll) {
    Result result;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        result.startError = std::string("pipe: ") + std::strerror(errno);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);

    std::vector<std::string> argumentTexts = arguments;
    std::vector<std::string> environmentTexts = MergedEnvironment(environment);
    std::vector<char*> argv = Pointers(argumentTexts);
    std::vector<char*> envp = Pointers(environmentTexts);

    pid_t pid = 0;
    result.startedAt = std::chrono::system_clock::now();
    const Clock::time_point start = Clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        result.startError = arguments[0] + ": " + std::strerror(spawned);
        return result;
    }
    result.started = true;

    std::string pending;
    char buffer[4096];
    bool open = true;
    while (open) {
        pollfd watched{pipeEnds[0], POLLIN, 0};
        const int ready = poll(&watched, 1, POLL_MILLISECONDS);
        if (ready > 0) {
            const ssize_t count = read(pipeEnds[0], buffer, sizeof buffer);
            if (count <= 0) {
                open = count < 0 && errno == EINTR;
            } else {
                const double now = SecondsSince(start);
                pending.append(buffer, static_cast<size_t>(count));
                for (size_t end = pending.find('\n'); end != std::string::npos;
                     end = pending.find('\n')) {
                    result.lines.push_back(Line{now, pending.substr(0, end)});
                    pending.erase(0, end + 1);
                    if (onLine) {
                        onLine(pid, result.lines.back());
                    }
                }
            }
        }
        const double elapsed = SecondsSince(start);
        if (open && onPoll) {
            onPoll(pid, elapsed);
        }
        if (open && elapsed > timeoutSeconds && !result.timedOut) {
            result.timedOut = true;
            kill(pid, SIGKILL);
        }
    }
    close(pipeEnds[0]);
    if (!pending.empty()) {
        result.lines.push_back(Line{SecondsSince(start), pending});
    }

    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    result.wallSeconds = SecondsSince(start);
    result.peakRssKib = usage.ru_maxrss;
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace bench
