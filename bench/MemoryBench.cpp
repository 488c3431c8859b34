// Peak resident memory of a windowed run of the app to MainScene and a little beyond, with
// every note clip loaded by the start-up, beside the bare SDL program's. Prints figures;
// asserts nothing.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchArguments.h"
#include "bench/ChildProcess.h"
#include "bench/FirstFrameLog.h"
#include "bench/Samples.h"
#include "bench/ScratchFolder.h"
#include "bench/VideoSetup.h"

namespace {
constexpr int DEFAULT_ROUNDS = 3;
constexpr double GOAL_MIB = 48.0;
constexpr double KIB_PER_MIB = 1024.0;
// MainScene is first drawn a little after 2 s; this leaves well over a second beyond it.
constexpr double APP_RUN_SECONDS = 3.5;
// How far into MainScene the mapping breakdown is taken.
constexpr double BREAKDOWN_DELAY_SECONDS = 1.0;
constexpr double TIMEOUT_SECONDS = 30.0;
constexpr size_t BREAKDOWN_ENTRIES = 5;
const char* const MAIN_SCENE = "MainScene";
// The warning the engine's mixer writes when it falls back to running silent.
const char* const SILENT_MARK = "no audio device";
/// Headless runs of the 3D version that take one screenshot once MainScene is up: a headless
/// run draws only for a capture, so this is the drawing and the capture's own cost together.
constexpr double CAPTURE_AT_SECONDS = 2.6;
const char* const CAPTURE_SIZES[] = {"540x960", "1080x1920"};

struct Resident {
    long totalKib = 0;
    long anonKib = 0;
    long fileKib = 0;
};

/// VmRSS, RssAnon and RssFile of a running process; zeros once it is gone.
Resident ReadResident(pid_t pid) {
    Resident resident;
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        long value = 0;
        if (!(fields >> key >> value)) {
            continue;
        }
        if (key == "VmRSS:") {
            resident.totalKib = value;
        } else if (key == "RssAnon:") {
            resident.anonKib = value;
        } else if (key == "RssFile:") {
            resident.fileKib = value;
        }
    }
    return resident;
}

/// Resident kibibytes per mapped file (or [heap], [anon], ...), largest first.
std::vector<std::pair<std::string, long>> ReadMappings(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    std::map<std::string, long> byName;
    std::string line;
    std::string current = "[anon]";
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first == "Rss:") {
            long kib = 0;
            fields >> kib;
            byName[current] += kib;
        } else if (first.find('-') != std::string::npos && first.back() != ':') {
            std::string permissions, offset, device, inode, name;
            fields >> permissions >> offset >> device >> inode;
            std::getline(fields >> std::ws, name);
            current = name.empty() ? "[anon]" : std::filesystem::path(name).filename().string();
            if (!name.empty() && name.front() == '[') {
                current = name;
            }
        }
    }
    std::vector<std::pair<std::string, long>> sorted(byName.begin(), byName.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.second > b.second; });
    return sorted;
}

struct Program {
    bench::Samples peakMib;
    Resident atPeak;  // the split of the largest sampled resident size, over all rounds
    std::vector<std::pair<std::string, long>> mappings;
    bench::Samples mainAtSeconds;
    bool silent = false;
    bool reachedMain = true;
};

bool Measure(const std::vector<std::string>& command, const bench::VideoSetup& video,
             bool waitForMain, Program& program) {
    Resident highest;
    double mainAt = -1.0;
    bool brokenDown = !program.mappings.empty();
    const auto run = bench::ChildProcess::Run(
        command, video.environment, TIMEOUT_SECONDS,
        [&](pid_t, const bench::ChildProcess::Line& line) {
            if (mainAt < 0.0 &&
                line.text.find(bench::FirstFrameLog::Needle(MAIN_SCENE)) != std::string::npos) {
                mainAt = line.seconds;
            }
        },
        [&](pid_t pid, double seconds) {
            const Resident now = ReadResident(pid);
            if (now.totalKib > highest.totalKib) {
                highest = now;
            }
            if (!brokenDown && mainAt >= 0.0 && seconds >= mainAt + BREAKDOWN_DELAY_SECONDS) {
                program.mappings = ReadMappings(pid);
                brokenDown = true;
            }
        });
    if (!run.started || run.exitStatus != 0) {
        run.PrintFailure(command[0] + " failed: " + run.startError);
        return false;
    }
    program.peakMib.Add(static_cast<double>(run.peakRssKib) / KIB_PER_MIB);
    if (highest.totalKib > program.atPeak.totalKib) {
        program.atPeak = highest;
    }
    program.silent = program.silent || run.FindLine(SILENT_MARK) != nullptr;
    if (waitForMain && mainAt < 0.0) {
        program.reachedMain = false;
    } else if (waitForMain) {
        program.mainAtSeconds.Add(mainAt);
    }
    return true;
}

/// Number and bytes of the clips the start-up loads.
std::pair<int, double> ClipInventory(const std::filesystem::path& resources) {
    int count = 0;
    double mib = 0.0;
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator(resources / "Sounds", failure)) {
        if (entry.is_regular_file()) {
            ++count;
            mib += static_cast<double>(entry.file_size()) / (KIB_PER_MIB * KIB_PER_MIB);
        }
    }
    return {count, mib};
}

void PrintRow(const char* setup, const char* what, const Program& program, bool withGoal) {
    const bench::Samples& s = program.peakMib;
    std::printf("%-9s %-9s %7.1f  %6.1f-%-6.1f  %6.1f  %6.1f", setup, what, s.Median(), s.Min(),
                s.Max(), static_cast<double>(program.atPeak.anonKib) / KIB_PER_MIB,
                static_cast<double>(program.atPeak.fileKib) / KIB_PER_MIB);
    if (withGoal) {
        std::printf("   goal <= %.0f MiB: %s", GOAL_MIB, s.Median() <= GOAL_MIB ? "met" : "MISSED");
    }
    std::printf("\n");
}
}  // namespace

int main(int argc, char** argv) {
    bench::BenchArguments arguments;
    if (!arguments.Parse(argc, argv, DEFAULT_ROUNDS)) {
        return 1;
    }
    try {
        bench::ScratchFolder scratch;
        char script[64];
        std::snprintf(script, sizeof script, "wait %.2f\nquit\n", APP_RUN_SECONDS);
        const auto scriptFile = scratch.Write("memory.txt", script);
        const auto prefs = scratch.Path() / "prefs.json";

        const auto& videos = bench::VideoSetup::All();
        std::map<std::string, std::pair<Program, Program>> results;  // app, bare
        for (int round = 0; round < arguments.rounds; ++round) {
            for (const auto& video : videos) {
                auto& [app, bare] = results[video.name];
                std::filesystem::remove(prefs);
                if (!Measure(arguments.AppCommand(scriptFile, prefs), video, true, app) ||
                    !Measure(arguments.BareCommand(), video, false, bare)) {
                    return 1;
                }
            }
        }

        char wait[32];
        std::snprintf(wait, sizeof wait, "wait %.2f\n", CAPTURE_AT_SECONDS);
        const auto captureFile = scratch.Write(
            "capture.txt",
            wait + ("screenshot " + (scratch.Path() / "capture.png").string() + "\nquit\n"));
        std::map<std::string, Program> captures;
        for (int round = 0; round < arguments.rounds; ++round) {
            for (const char* size : CAPTURE_SIZES) {
                std::filesystem::remove(prefs);
                auto command = arguments.AppCommand(captureFile, prefs, true);
                command.insert(command.end(), {"--headless", "--3d", "--size", size});
                if (!Measure(command, videos.front(), true, captures[size])) {
                    return 1;
                }
            }
        }

        const auto [clips, clipMib] = ClipInventory(arguments.resources);
        const double mainAt = results.begin()->second.first.mainAtSeconds.Median();
        std::printf(
            "\nPeak resident memory: app run for %.1f s (MainScene first drawn at %.2f s), "
            "every clip\nloaded; bare SDL program to its present. %d rounds each; MiB; "
            "SDL offscreen video,\ndummy audio driver.\n\n",
            APP_RUN_SECONDS, mainAt, arguments.rounds);
        if (!arguments.appArguments.empty()) {
            std::printf("App run with %s.\n\n", arguments.AppArgumentsText().c_str());
        }
        std::printf("%-9s %-9s %7s  %-13s  %6s  %6s\n", "setup", "program", "peak", "min-max",
                    "anon", "file");
        for (const auto& video : videos) {
            const auto& [app, bare] = results[video.name];
            PrintRow(video.name.c_str(), "app", app, true);
            PrintRow(video.name.c_str(), "bare SDL", bare, false);
        }
        for (const char* size : CAPTURE_SIZES) {
            PrintRow(size, "3D shot", captures[size], true);
        }
        std::printf(
            "\n3D shot: a headless run of the 3D version (no --app-arg) that takes one "
            "screenshot at %.1f s and quits.\n",
            CAPTURE_AT_SECONDS);
        std::printf(
            "\npeak: the kernel's maximum resident size of the process (ru_maxrss); "
            "anon, file: its\nanonymous and file-backed parts at the largest sampled "
            "size.\n");
        for (const auto& video : videos) {
            const Program& app = results[video.name].first;
            std::printf("  %-9s %s\n", video.name.c_str(), video.description.c_str());
            std::printf("            app's largest mappings %.1f s into MainScene:",
                        BREAKDOWN_DELAY_SECONDS);
            for (size_t i = 0; i < app.mappings.size() && i < BREAKDOWN_ENTRIES; ++i) {
                std::printf("%s %s %.1f", i == 0 ? "" : ",", app.mappings[i].first.c_str(),
                            static_cast<double>(app.mappings[i].second) / KIB_PER_MIB);
            }
            std::printf("\n");
            if (!app.reachedMain) {
                std::printf(
                    "            warning: a run never logged its first MainScene "
                    "frame\n");
            }
        }
        const bool silent = results.begin()->second.first.silent;
        std::printf("Clips: %d files, %.1f MiB of WAV; %s\n", clips, clipMib,
                    silent ? "the mixer found no audio device and ran silent, so SDL_mixer "
                             "decoded none of them"
                           : "the dummy audio driver opened a device, so SDL_mixer decoded "
                             "every clip into memory");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
