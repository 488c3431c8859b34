// Idle CPU of the windowed app on the main screen with nothing happening: SDL's offscreen
// video driver and dummy audio driver, no script (a script steps every frame and would keep
// the loop awake). Two 10 s windows are read from /proc after the first MainScene frame is
// logged: one that includes the moment the rate-prompt timer fires (10 s after the main scene
// starts) and one after it. The app is then asked to quit with SIGTERM. Prints figures;
// asserts nothing.

#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchArguments.h"
#include "bench/ChildProcess.h"
#include "bench/FirstFrameLog.h"
#include "bench/ProcessCpuSnapshot.h"
#include "bench/Samples.h"
#include "bench/ScratchFolder.h"
#include "bench/VideoSetup.h"

namespace {
constexpr int DEFAULT_ROUNDS = 1;
constexpr double GOAL_PERCENT = 1.0;
constexpr double WINDOW_SECONDS = 10.0;
// The rate-prompt timer fires this long after the main scene starts.
constexpr double RATE_PROMPT_SECONDS = 10.0;
// The first window starts once the main screen has settled and ends past the rate prompt's
// timer; the second starts after it.
constexpr double FIRST_WINDOW_START = 3.0;
constexpr double SECOND_WINDOW_START = FIRST_WINDOW_START + WINDOW_SECONDS + 1.0;
// The app quits by itself this long into game time should the SIGTERM be lost.
constexpr double BACKSTOP_SECONDS = 120.0;
constexpr double TIMEOUT_SECONDS = 150.0;
constexpr size_t THREADS_SHOWN = 4;
const char* const MAIN_SCENE = "MainScene";
const char* const FRAMES_DRAWN_MARK = "frames drawn: ";

struct Window {
    const char* name;
    double start;  // seconds after the first MainScene frame
    const char* what;
};
const Window WINDOWS[] = {
    {"A", FIRST_WINDOW_START, "includes the rate-prompt timer"},
    {"B", SECOND_WINDOW_START, "after the rate-prompt timer"},
};
constexpr size_t WINDOW_COUNT = sizeof WINDOWS / sizeof WINDOWS[0];

struct ThreadFigure {
    std::string name;
    double percent = 0.0;
    double wakeupsPerSecond = 0.0;
};

struct WindowFigures {
    bench::Samples percent;             // utime + stime of the process
    bench::Samples precisePercent;      // schedstat run time of its live threads
    bench::Samples mainWakeups;         // per second, the main thread
    std::vector<ThreadFigure> threads;  // of the last round
};

struct SetupFigures {
    WindowFigures windows[WINDOW_COUNT];
    std::string framesDrawn = "?";
    bool reachedMain = true;
};

void AddWindow(const bench::ProcessCpuSnapshot& from, const bench::ProcessCpuSnapshot& to,
               pid_t pid, WindowFigures& figures) {
    const double seconds = to.TakenAtSeconds() - from.TakenAtSeconds();
    if (seconds <= 0.0) {
        return;
    }
    const double ticks = static_cast<double>(to.Ticks() - from.Ticks());
    figures.percent.Add(100.0 * ticks / bench::ProcessCpuSnapshot::TicksPerSecond() / seconds);
    figures.precisePercent.Add(
        100.0 * static_cast<double>(to.RunNanoseconds() - from.RunNanoseconds()) * 1e-9 / seconds);
    figures.threads.clear();
    for (const auto& [tid, after] : to.Threads()) {
        const auto before = from.Threads().find(tid);
        if (before == from.Threads().end()) {
            continue;
        }
        ThreadFigure thread;
        thread.name = after.name;
        thread.percent = 100.0 *
                         static_cast<double>(after.runNanoseconds - before->second.runNanoseconds) *
                         1e-9 / seconds;
        thread.wakeupsPerSecond =
            static_cast<double>(after.voluntarySwitches - before->second.voluntarySwitches) /
            seconds;
        if (tid == pid) {
            figures.mainWakeups.Add(thread.wakeupsPerSecond);
        }
        figures.threads.push_back(thread);
    }
    std::sort(figures.threads.begin(), figures.threads.end(),
              [](const ThreadFigure& a, const ThreadFigure& b) { return a.percent > b.percent; });
}

bool Measure(const bench::BenchArguments& arguments, const std::filesystem::path& prefs,
             const bench::VideoSetup& video, SetupFigures& figures) {
    std::vector<std::string> command = {
        arguments.app.string(), "--resources", arguments.resources.string(),    "--prefs",
        prefs.string(),         "--seconds",   std::to_string(BACKSTOP_SECONDS)};
    command.insert(command.end(), arguments.appArguments.begin(), arguments.appArguments.end());
    bench::ChildProcess::Environment environment = video.environment;
    environment.emplace_back("FINGERHOLE_DEBUG_FRAMES", "1");

    double mainAt = -1.0;
    bench::ProcessCpuSnapshot starts[WINDOW_COUNT];
    bool done[WINDOW_COUNT] = {};
    bool asked = false;
    const auto run = bench::ChildProcess::Run(
        command, environment, TIMEOUT_SECONDS,
        [&](pid_t, const bench::ChildProcess::Line& line) {
            if (mainAt < 0.0 &&
                line.text.find(bench::FirstFrameLog::Needle(MAIN_SCENE)) != std::string::npos) {
                mainAt = line.seconds;
            }
        },
        [&](pid_t pid, double seconds) {
            if (mainAt < 0.0 || asked) {
                return;
            }
            const double since = seconds - mainAt;
            for (size_t w = 0; w < WINDOW_COUNT; ++w) {
                if (!starts[w].Valid() && since >= WINDOWS[w].start) {
                    starts[w] = bench::ProcessCpuSnapshot::Take(pid);
                } else if (starts[w].Valid() && !done[w] &&
                           since >= WINDOWS[w].start + WINDOW_SECONDS) {
                    const auto end = bench::ProcessCpuSnapshot::Take(pid);
                    if (end.Valid()) {
                        AddWindow(starts[w], end, pid, figures.windows[w]);
                    }
                    done[w] = true;
                }
            }
            if (std::all_of(std::begin(done), std::end(done), [](bool d) { return d; })) {
                kill(pid, SIGTERM);  // SDL turns it into a quit request
                asked = true;
            }
        });
    if (!run.started) {
        std::fprintf(stderr, "bench: %s\n", run.startError.c_str());
        return false;
    }
    if (mainAt < 0.0 || !asked) {
        figures.reachedMain = mainAt >= 0.0;
        run.PrintFailure("the app ended before both windows were read");
        return false;
    }
    if (const auto* line = run.FindLine(FRAMES_DRAWN_MARK)) {
        figures.framesDrawn = line->text.substr(line->text.find(FRAMES_DRAWN_MARK) +
                                                std::string(FRAMES_DRAWN_MARK).size());
    }
    if (run.exitStatus != 0) {
        std::fprintf(stderr, "bench: warning: the app ended with status %d\n", run.exitStatus);
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    bench::BenchArguments arguments;
    if (!arguments.Parse(argc, argv, DEFAULT_ROUNDS)) {
        return 1;
    }
    try {
        bench::ScratchFolder scratch;
        const auto& videos = bench::VideoSetup::All();
        std::map<std::string, SetupFigures> results;
        for (int round = 0; round < arguments.rounds; ++round) {
            for (const auto& video : videos) {
                // A fresh store each run: the same first-launch state every time.
                const auto prefs =
                    scratch.Path() / (video.name + std::to_string(round)) / "prefs.json";
                std::filesystem::create_directories(prefs.parent_path());
                if (!Measure(arguments, prefs, video, results[video.name])) {
                    return 1;
                }
            }
        }

        std::printf(
            "\nIdle CPU of the windowed app on the main screen, nothing happening: SDL "
            "offscreen video,\ndummy audio driver, no script; %.0f s windows after the first "
            "MainScene frame is logged;\n%d round(s). CPU %% of one core.\n",
            WINDOW_SECONDS, arguments.rounds);
        if (!arguments.appArguments.empty()) {
            std::printf("App run with %s.\n", arguments.AppArgumentsText().c_str());
        }
        for (const Window& window : WINDOWS) {
            std::printf("  window %s: %.0f-%.0f s after it (%s at %.0f s)\n", window.name,
                        window.start, window.start + WINDOW_SECONDS, window.what,
                        RATE_PROMPT_SECONDS);
        }
        std::printf("\n%-9s %-6s %7s %8s %11s\n", "setup", "window", "cpu %", "precise",
                    "main wake/s");
        for (const auto& video : videos) {
            const SetupFigures& setup = results[video.name];
            for (size_t w = 0; w < WINDOW_COUNT; ++w) {
                const WindowFigures& figures = setup.windows[w];
                std::printf("%-9s %-6s %7.2f %8.3f %11.1f   goal <= %.0f %%: %s\n",
                            video.name.c_str(), WINDOWS[w].name, figures.percent.Median(),
                            figures.precisePercent.Median(), figures.mainWakeups.Median(),
                            GOAL_PERCENT,
                            figures.percent.Median() <= GOAL_PERCENT ? "met" : "MISSED");
            }
        }
        std::printf(
            "\ncpu %%: utime + stime of /proc/<pid>/stat over the window (%.0f ticks a second); "
            "precise:\nschedstat run time of the live threads; main wake/s: voluntary context "
            "switches of the\nmain thread per second.\n",
            bench::ProcessCpuSnapshot::TicksPerSecond());
        for (const auto& video : videos) {
            const SetupFigures& setup = results[video.name];
            std::printf("  %-9s %s; frames drawn in the whole run: %s\n", video.name.c_str(),
                        video.description.c_str(), setup.framesDrawn.c_str());
            for (size_t w = 0; w < WINDOW_COUNT; ++w) {
                std::printf("            busiest threads in window %s:", WINDOWS[w].name);
                const auto& threads = setup.windows[w].threads;
                for (size_t i = 0; i < threads.size() && i < THREADS_SHOWN; ++i) {
                    std::printf("%s %s %.3f %% (%.0f wake/s)", i == 0 ? "" : ",",
                                threads[i].name.c_str(), threads[i].percent,
                                threads[i].wakeupsPerSecond);
                }
                std::printf("\n");
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
