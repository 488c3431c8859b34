#include "bench/ProcessCpuSnapshot.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace bench {

namespace {
// Fields of /proc/<pid>/stat after the parenthesised name, counted from the state (field 3).
constexpr size_t UTIME_AFTER_NAME = 11;
constexpr size_t STIME_AFTER_NAME = 12;

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// utime + stime and the name from a stat file; false when it cannot be read.
bool ParseStat(const std::string& text, long& ticks, std::string& name) {
    const size_t open = text.find('(');
    const size_t close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) {
        return false;
    }
    name = text.substr(open + 1, close - open - 1);
    std::istringstream fields(text.substr(close + 1));
    std::vector<std::string> words;
    for (std::string word; fields >> word;) {
        words.push_back(word);
    }
    if (words.size() <= STIME_AFTER_NAME) {
        return false;
    }
    ticks = std::stol(words[UTIME_AFTER_NAME]) + std::stol(words[STIME_AFTER_NAME]);
    return true;
}

long VoluntarySwitches(const std::filesystem::path& status) {
    std::ifstream in(status);
    std::string line;
    const std::string key = "voluntary_ctxt_switches:";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) == 0) {
            return std::stol(line.substr(key.size()));
        }
    }
    return 0;
}
}  // namespace

ProcessCpuSnapshot ProcessCpuSnapshot::Take(pid_t pid) {
    ProcessCpuSnapshot snapshot;
    snapshot.takenAt =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    const std::filesystem::path process = "/proc/" + std::to_string(pid);
    std::string name;
    try {
        if (!ParseStat(ReadAll(process / "stat"), snapshot.ticks, name)) {
            return snapshot;
        }
        std::error_code failure;
        for (const auto& entry : std::filesystem::directory_iterator(process / "task", failure)) {
            Thread thread;
            if (!ParseStat(ReadAll(entry.path() / "stat"), thread.ticks, thread.name)) {
                continue;  // ended between the listing and the read
            }
            std::istringstream(ReadAll(entry.path() / "schedstat")) >> thread.runNanoseconds;
            thread.voluntarySwitches = VoluntarySwitches(entry.path() / "status");
            snapshot.threads[static_cast<pid_t>(std::stol(entry.path().filename().string()))] =
                thread;
        }
    } catch (const std::exception&) {
        return snapshot;  // a half-read process that ended
    }
    snapshot.valid = true;
    return snapshot;
}

long long ProcessCpuSnapshot::RunNanoseconds() const {
    long long total = 0;
    for (const auto& [tid, thread] : threads) {
        total += thread.runNanoseconds;
    }
    return total;
}

double ProcessCpuSnapshot::TicksPerSecond() {
    return static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace bench
