// Listen: how well and how cheaply the app hears. Accuracy over generated signals and the
// rendered clips (the figures the tests hold it to), the analysis's CPU per second of sound on
// this thread's clock and how often a change is announced (each one wakes and redraws a
// windowed screen). Prints figures; asserts nothing.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <numbers>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "bench/InProcessArguments.h"
#include "bench/Samples.h"
#include "bench/ThreadCpuClock.h"
#include "engine/audio/SoundFile.h"
#include "listen/NotePitch.h"
#include "listen/PitchTracker.h"

namespace {

using listen::Hearing;
using listen::NotePitch;
using listen::PitchTracker;

constexpr int RATE = 48000;
constexpr size_t BLOCK = 512;  // one microphone block
constexpr double SETTLED_AFTER = 0.15;
constexpr double CLIP_HELD_FROM = 0.6;
constexpr double CLIP_HELD_UNTIL = 1.2;
constexpr int FIRST_CLIP = 53;
constexpr int LAST_CLIP = 103;

std::vector<float> Sine(double hz, double seconds, double amplitude = 0.5) {
    std::vector<float> samples(static_cast<size_t>(seconds * RATE));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] =
            static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * i / RATE));
    }
    return samples;
}

std::vector<float> Noise(double dbfs, double seconds) {
    std::mt19937 generator(3);
    std::normal_distribution<float> normal(0.0f, static_cast<float>(std::pow(10.0, dbfs / 20.0)));
    std::vector<float> samples(static_cast<size_t>(seconds * RATE));
    for (float& sample : samples) {
        sample = normal(generator);
    }
    return samples;
}

struct Run {
    std::vector<std::pair<double, Hearing>> shown;  // after each block, at its end
    double cpuSeconds = 0.0;
    int announcements = 0;
    double seconds = 0.0;
};

Run Track(std::span<const float> samples, int rate = RATE, std::optional<int> target = {}) {
    PitchTracker tracker(NotePitch::DEFAULT_REFERENCE_HZ);
    tracker.SetTarget(target);
    Run run;
    tracker.SetChangeNotifier([&run] { ++run.announcements; });
    for (size_t at = 0; at < samples.size(); at += BLOCK) {
        const size_t count = std::min(BLOCK, samples.size() - at);
        const double start = bench::ThreadCpuClock::Seconds();
        tracker.Feed(samples.subspan(at, count), rate);
        run.cpuSeconds += bench::ThreadCpuClock::Seconds() - start;
        run.shown.emplace_back(static_cast<double>(at + count) / rate, tracker.Current());
    }
    run.seconds = static_cast<double>(samples.size()) / rate;
    return run;
}

/// The worst distance of the shown cents from `cents` after the gate settled; 999 when a block
/// showed nothing or another note.
double WorstCents(const Run& run, int midi, double cents) {
    double worst = 0.0;
    for (const auto& [at, hearing] : run.shown) {
        if (at < SETTLED_AFTER) {
            continue;
        }
        worst = std::max(
            worst, hearing.heard && hearing.midi == midi ? std::abs(hearing.cents - cents) : 999.0);
    }
    return worst;
}

void PrintGeneratedSignals() {
    double worstSine = 0.0;
    for (double hz = 150.0; hz <= 2500.0; hz *= 1.0293) {  // half-semitone steps
        const auto nearest = NotePitch::NearestNote(hz, NotePitch::DEFAULT_REFERENCE_HZ);
        worstSine =
            std::max(worstSine, WorstCents(Track(Sine(hz, 0.5)), nearest.midi, nearest.cents));
    }
    std::printf("pure sines 150 Hz - 2.5 kHz, worst error      %6.2f cents   goal <= 3\n",
                worstSine);

    double worstSharp = 0.0;
    for (const int midi : {55, 67, 79, 91, 99}) {
        worstSharp = std::max(
            worstSharp,
            WorstCents(Track(Sine(NotePitch::FrequencyOf(midi + 0.3, 440.0), 0.5)), midi, 30.0));
    }
    std::printf("sine 30 cents sharp, worst distance from +30  %6.2f cents   goal <= 3\n",
                worstSharp);

    for (const auto& [name, samples] : {std::pair{"silence", std::vector<float>(RATE * 5, 0.0f)},
                                        std::pair{"white noise -30 dBFS", Noise(-30.0, 5.0)}}) {
        const Run run = Track(samples, RATE, 69);
        const auto heard = std::count_if(run.shown.begin(), run.shown.end(),
                                         [](const auto& block) { return block.second.heard; });
        const auto matched = std::count_if(run.shown.begin(), run.shown.end(),
                                           [](const auto& block) { return block.second.matched; });
        std::printf("%-22s 5 s: blocks with a note %ld, matched %ld   goal 0, 0\n", name,
                    static_cast<long>(heard), static_cast<long>(matched));
    }

    bench::Samples latencyMs;
    for (double hz = 175.0; hz <= 3200.0; hz *= 1.5) {
        std::vector<float> samples = Noise(-45.0, 0.5);
        const auto note = Sine(hz, 0.5);
        samples.insert(samples.end(), note.begin(), note.end());
        const Run run = Track(samples);
        for (const auto& [at, hearing] : run.shown) {
            if (hearing.heard) {
                latencyMs.Add((at - 0.5) * 1000.0);
                break;
            }
        }
    }
    std::printf(
        "onset to note shown (175 Hz - 3.2 kHz)   median %5.1f  max %5.1f ms   goal <= 100\n",
        latencyMs.Median(), latencyMs.Max());
}

void PrintClips(const std::filesystem::path& resources) {
    double worstMean = 0.0;
    int worstClip = 0;
    int wrongNote = 0;
    int unmatched = 0;
    for (int midi = FIRST_CLIP; midi <= LAST_CLIP; ++midi) {
        std::string error;
        const auto clip = engine::SoundFile::Read(
            resources / "Sounds" / ("recorder_" + std::to_string(midi) + ".ogg"), error);
        if (!clip) {
            std::printf("clip %d: %s\n", midi, error.c_str());
            ++wrongNote;
            continue;
        }
        const Run run = Track(clip->samples, clip->sampleRate, midi);
        double sum = 0.0;
        int count = 0;
        bool matched = false;
        for (const auto& [at, hearing] : run.shown) {
            matched = matched || hearing.matched;
            if (at < SETTLED_AFTER || at > CLIP_HELD_UNTIL) {
                continue;
            }
            wrongNote += hearing.heard && hearing.midi == midi ? 0 : 1;
            if (at >= CLIP_HELD_FROM) {
                sum += hearing.cents;
                ++count;
            }
        }
        unmatched += matched ? 0 : 1;
        const double mean = count ? std::abs(sum / count) : 999.0;
        if (mean > worstMean) {
            worstMean = mean;
            worstClip = midi;
        }
    }
    std::printf(
        "clips %d-%d: blocks not showing their own note %d, clips never matched %d"
        "   goal 0, 0\n",
        FIRST_CLIP, LAST_CLIP, wrongNote, unmatched);
    std::printf("clips, held middle: worst mean distance %5.2f cents (recorder_%d)   goal <= 10\n",
                worstMean, worstClip);
}

struct Cost {
    double analysisPercent;
    double announcementsPerSecond;
};

Cost CostOf(const std::vector<float>& samples) {
    const Run run = Track(samples, RATE, 69);
    return {100.0 * run.cpuSeconds / run.seconds, run.announcements / run.seconds};
}

void PrintCost(const std::filesystem::path& resources) {
    std::string error;
    const auto clip = engine::SoundFile::Read(resources / "Sounds" / "recorder_81.ogg", error);
    std::vector<float> held = clip ? clip->samples : Sine(880.0, 2.0);
    const std::pair<const char*, std::vector<float>> cases[] = {
        {"silence", std::vector<float>(RATE * 10, 0.0f)},
        {"room noise -50 dBFS", Noise(-50.0, 10.0)},
        {"a held clip (A5)", held},
        {"a glide, cents change every hop",
         [] {
             std::vector<float> glide;
             double phase = 0.0;
             for (int i = 0; i < RATE * 4; ++i) {
                 phase +=
                     2.0 * std::numbers::pi * 440.0 * std::exp2(i / (4.0 * RATE) / 12.0) / RATE;
                 glide.push_back(static_cast<float>(0.5 * std::sin(phase)));
             }
             return glide;
         }()},
    };
    std::printf("%-34s %10s %16s\n", "analysis of", "CPU", "announced / s");
    for (const auto& [name, samples] : cases) {
        const Cost cost = CostOf(samples);
        std::printf("%-34s %8.2f %% %16.1f\n", name, cost.analysisPercent,
                    cost.announcementsPerSecond);
    }
    std::printf(
        "(each announcement wakes and redraws a windowed screen; the windowed app's CPU "
        "while listening is measured by fingerhole_bench_listen_cpu)\n");
}

}  // namespace

int main(int argc, char** argv) {
    bench::InProcessArguments arguments;
    if (!arguments.Parse(argc, argv, "rounds", 1)) {
        return 1;
    }
    try {
        std::printf("== Listen: accuracy ==\n");
        PrintGeneratedSignals();
        PrintClips(arguments.resources);
        std::printf("== Listen: CPU ==\n");
        PrintCost(arguments.resources);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
