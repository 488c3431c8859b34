// Start-up time of the app against a bare SDL program that opens the same window, renderer
// and audio device: process start to the first drawn frame, for each in turn, interleaved so
// that drift of the machine's load hits both alike. Prints figures; asserts nothing.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "bench/BenchArguments.h"
#include "bench/ChildProcess.h"
#include "bench/FirstFrameLog.h"
#include "bench/Samples.h"
#include "bench/ScratchFolder.h"
#include "bench/VideoSetup.h"

namespace {
constexpr int DEFAULT_ROUNDS = 10;
constexpr double GOAL_RATIO = 1.2;
// The start-up waits this long in InitScene by design before it loads MainScene.
constexpr double DESIGNED_WAIT_SECONDS = 2.0;
// Long enough for MainScene to be drawn on a slow machine, short enough to keep rounds quick.
constexpr double APP_RUN_SECONDS = 2.5;
constexpr double TIMEOUT_SECONDS = 30.0;
const char* const BARE_SCENE = "BareSdl";
const char* const INIT_SCENE = "InitScene";
const char* const MAIN_SCENE = "MainScene";

struct Figures {
    bench::Samples observed;  // spawn to the arrival of the log line
    bench::Samples reported;  // the program's own clock
    int upperBounds = 0;      // rounds measured without the log line
};

struct Setup {
    Figures bare;
    Figures appMain;
    Figures appInit;
    /// MainScene of the app run with the `--app-arg` arguments, when there are any.
    Figures variantMain;
};

std::string AppScript(const std::filesystem::path& dump) {
    char text[512];
    // The dump is only read when the first-frame line is missing (an engine without it): if
    // it lists MainScene, its time bounds the first MainScene frame from above.
    std::snprintf(text, sizeof text, "wait %.2f\ndump %s\nquit\n", APP_RUN_SECONDS, dump.c_str());
    return text;
}

/// Seconds from the run's start to the dump, when the dump shows MainScene loaded.
std::optional<double> DumpUpperBound(const bench::ChildProcess::Result& run,
                                     const std::filesystem::path& dump) {
    std::error_code failure;
    const auto written = std::filesystem::last_write_time(dump, failure);
    if (failure) {
        return std::nullopt;
    }
    std::ifstream in(dump);
    const nlohmann::json tree = nlohmann::json::parse(in, nullptr, false);
    if (tree.is_discarded() || !tree.contains("scenes")) {
        return std::nullopt;
    }
    bool loaded = false;
    for (const auto& scene : tree["scenes"]) {
        loaded = loaded || (scene.is_string() && scene.get<std::string>() == MAIN_SCENE);
    }
    if (!loaded) {
        return std::nullopt;
    }
    const auto writtenAt = std::chrono::file_clock::to_sys(written);
    return std::chrono::duration<double>(writtenAt - run.startedAt).count();
}

bool Record(const bench::ChildProcess::Result& run, const std::string& scene, double less,
            Figures& figures) {
    const bench::ChildProcess::Line* line = run.FindLine(bench::FirstFrameLog::Needle(scene));
    if (!line) {
        return false;
    }
    figures.observed.Add(line->seconds - less);
    if (const auto reported = bench::FirstFrameLog::ReportedSeconds(line->text)) {
        figures.reported.Add(*reported - less);
    }
    return true;
}

void ShowFailure(const char* what, const bench::ChildProcess::Result& run) {
    run.PrintFailure(std::string(what) + ": " +
                     (run.started ? "no first-frame line" : run.startError));
}

bool RunBare(const bench::BenchArguments& arguments, const bench::VideoSetup& video,
             Figures* figures) {
    const auto run =
        bench::ChildProcess::Run(arguments.BareCommand(), video.environment, TIMEOUT_SECONDS);
    Figures ignored;
    if (!Record(run, BARE_SCENE, 0.0, figures ? *figures : ignored)) {
        ShowFailure("bare SDL program", run);
        return false;
    }
    return true;
}

/// The app as it is (`variant` false) or with the `--app-arg` arguments.
bool RunApp(const bench::BenchArguments& arguments, const bench::VideoSetup& video,
            const bench::ScratchFolder& scratch, Setup* setup, bool variant = false) {
    const std::filesystem::path dump = scratch.Path() / "scene.json";
    std::filesystem::remove(dump);
    const auto script = scratch.Write("startup.txt", AppScript(dump));
    const auto prefs = scratch.Path() / "prefs.json";
    std::filesystem::remove(prefs);  // every run starts as a first launch
    const auto run = bench::ChildProcess::Run(arguments.AppCommand(script, prefs, !variant),
                                              video.environment, TIMEOUT_SECONDS);
    Setup ignored;
    Setup& into = setup ? *setup : ignored;
    Figures initIgnored;
    Record(run, INIT_SCENE, 0.0, variant ? initIgnored : into.appInit);
    Figures& main = variant ? into.variantMain : into.appMain;
    if (Record(run, MAIN_SCENE, DESIGNED_WAIT_SECONDS, main)) {
        return true;
    }
    if (const auto bound = DumpUpperBound(run, dump)) {
        main.observed.Add(*bound - DESIGNED_WAIT_SECONDS);
        ++main.upperBounds;
        return true;
    }
    ShowFailure("app", run);
    return false;
}

void PrintRow(const char* setup, const char* what, const Figures& figures) {
    if (figures.observed.Empty()) {
        std::printf("%-9s %-30s %s\n", setup, what, "no measurement");
        return;
    }
    const bench::Samples& s = figures.observed;
    std::printf("%-9s %-30s %7.1f  %7.1f-%-7.1f  %7.1f-%-7.1f  %7.1f%s\n", setup, what,
                s.Median() * 1e3, s.Quantile(0.25) * 1e3, s.Quantile(0.75) * 1e3, s.Min() * 1e3,
                s.Max() * 1e3, figures.reported.Empty() ? 0.0 : figures.reported.Median() * 1e3,
                figures.upperBounds > 0 ? "  (upper bound: no first-frame line)" : "");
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
        std::map<std::string, Setup> results;
        // Warm-up: the first run of each pays for cold page cache and shader caches.
        for (const auto& video : videos) {
            if (!RunBare(arguments, video, nullptr) ||
                !RunApp(arguments, video, scratch, nullptr)) {
                return 1;
            }
        }
        for (int round = 0; round < arguments.rounds; ++round) {
            for (const auto& video : videos) {
                Setup& setup = results[video.name];
                // Alternate which goes first, so neither always runs after the other.
                const bool bareFirst = round % 2 == 0;
                bool ok = true;
                if (bareFirst) {
                    ok = RunBare(arguments, video, &setup.bare);
                }
                ok = ok && RunApp(arguments, video, scratch, &setup);
                if (!arguments.appArguments.empty()) {
                    ok = ok && RunApp(arguments, video, scratch, &setup, true);
                }
                if (!bareFirst) {
                    ok = ok && RunBare(arguments, video, &setup.bare);
                }
                if (!ok) {
                    return 1;
                }
            }
            std::fprintf(stderr, "bench: round %d of %d done\n", round + 1, arguments.rounds);
        }

        std::printf(
            "\nStart-up: process start -> first drawn frame, %d interleaved rounds each "
            "after one warm-up\n",
            arguments.rounds);
        std::printf(
            "(SDL offscreen video driver, dummy audio driver, windowed backend; "
            "times in ms)\n\n");
        std::printf("%-9s %-30s %7s  %-15s  %-15s  %7s\n", "setup", "run", "median", "p25-p75",
                    "min-max", "self*");
        for (const auto& video : videos) {
            const Setup& setup = results[video.name];
            const char* name = video.name.c_str();
            PrintRow(name, "bare SDL, to its present", setup.bare);
            PrintRow(name, "app, MainScene less 2.0 s", setup.appMain);
            PrintRow(name, "app, InitScene (first frame)", setup.appInit);
            const std::string variant = "app " + arguments.AppArgumentsText() + ", MainScene";
            if (!arguments.appArguments.empty()) {
                PrintRow(name, variant.c_str(), setup.variantMain);
            }
            if (!setup.bare.observed.Empty() && !setup.appMain.observed.Empty()) {
                const double ratio = setup.appMain.observed.Median() / setup.bare.observed.Median();
                std::printf("%-9s %-30s %6.2fx   goal <= %.1fx: %s\n", name, "ratio app/bare",
                            ratio, GOAL_RATIO, ratio <= GOAL_RATIO ? "met" : "MISSED");
            }
            if (!setup.variantMain.observed.Empty() && !setup.appMain.observed.Empty()) {
                const double ratio =
                    setup.variantMain.observed.Median() / setup.appMain.observed.Median();
                const std::string what = "ratio " + arguments.AppArgumentsText() + "/plain";
                std::printf("%-9s %-30s %6.2fx   goal <= %.1fx: %s\n", name, what.c_str(), ratio,
                            GOAL_RATIO, ratio <= GOAL_RATIO ? "met" : "MISSED");
            }
            std::printf("\n");
        }
        std::printf(
            "Times are from the driver starting the process to the arrival of its log "
            "line\n\"first frame of <scene> drawn\" (exec and dynamic loading "
            "included).\n* self: the median the program reports on its own clock, "
            "started in its static\n  initialisation (so without exec and dynamic "
            "loading).\n");
        for (const auto& video : videos) {
            std::printf("  %-9s %s\n", video.name.c_str(), video.description.c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
