// From a tap on the play button to the clip's start call: the pointer is pressed on "BtnPlay"
// in one frame and released in the next, fed to engine::Input where the automation script
// feeds it, in this process on the headless backend with the app's real main screen. A mixer
// that records every Play call stands in front of the backend's (virtual) mixer, so the frame
// of the release and the frame of the Play call can be compared, and the thread CPU time from
// the release to the call read. Prints figures; asserts nothing.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "bench/HeadlessMainScreen.h"
#include "bench/InProcessArguments.h"
#include "bench/RecordingMixer.h"
#include "bench/Samples.h"
#include "bench/ThreadCpuClock.h"
#include "mainscene/AudioController.h"

namespace {
constexpr int DEFAULT_TAPS = 20;
// Longer than any clip: the play button stops a sounding clip instead of starting it.
constexpr int MAX_QUIET_FRAMES = 60 * 10;
// Frames between one tap's clip ending and the next press.
constexpr int GAP_FRAMES = 3;
constexpr double MS = 1000.0;
const char* const PLAY_BUTTON = "BtnPlay";

bool Sounding() {
    const AudioController* audio = AudioController::Instance();
    return audio && audio->IsPlaying();
}

}  // namespace

int main(int argc, char** argv) {
    bench::InProcessArguments arguments;
    if (!arguments.Parse(argc, argv, "taps", DEFAULT_TAPS)) {
        return 1;
    }
    const int taps = arguments.count;
    try {
        bench::HeadlessMainScreen screen;
        if (!screen.Start(arguments)) {
            return 1;
        }
        bench::RecordingMixer mixer;
        bench::Samples framesBetween;
        bench::Samples releaseToPlayMs;  // thread CPU, release fed to Play called
        bench::Samples frameMs;          // the release frame's engine frame
        bench::Samples drawMs;           // and its draw
        int unanswered = 0;
        int silentAfter = 0;
        std::string clip;

        for (int tap = 0; tap < taps; ++tap) {
            for (int waited = 0; Sounding() && waited < MAX_QUIET_FRAMES; ++waited) {
                screen.Frame();
            }
            screen.Frames(GAP_FRAMES, false);
            if (!screen.QueuePress(PLAY_BUTTON)) {
                std::fprintf(stderr, "error: no active UI element named %s\n", PLAY_BUTTON);
                return 1;
            }
            screen.Frame();
            mixer.Clear();
            double releasedAt = 0.0;
            screen.QueueAction([&releasedAt]() { releasedAt = bench::ThreadCpuClock::Seconds(); });
            screen.QueueRelease();
            const double start = bench::ThreadCpuClock::Seconds();
            screen.Frame();
            const double updated = bench::ThreadCpuClock::Seconds();
            screen.Draw();
            const double drawn = bench::ThreadCpuClock::Seconds();
            const long releaseFrame = screen.LastActionFrame();
            frameMs.Add((updated - start) * MS);
            drawMs.Add((drawn - updated) * MS);
            if (mixer.Plays().empty()) {
                ++unanswered;
                continue;
            }
            const auto& play = mixer.Plays().front();
            clip = play.clip;
            framesBetween.Add(static_cast<double>(play.frame - releaseFrame));
            releaseToPlayMs.Add((play.cpuSeconds - releasedAt) * MS);
            if (!Sounding()) {
                ++silentAfter;
            }
        }

        std::printf(
            "\nTap on %s to the clip's start call, %d taps on the headless main screen at "
            "%d x %d:\npress in one frame, release in the next (through engine::Input, as the "
            "script feeds it);\na recording mixer in front of the virtual mixer notes each "
            "Play call's frame.\n\n",
            PLAY_BUTTON, taps, arguments.width, arguments.height);
        const bool allAnswered = unanswered == 0 && !framesBetween.Empty();
        const double worst = framesBetween.Empty() ? -1.0 : framesBetween.Max();
        std::printf("frames between tap release and clip start: %.0f   goal 0 (same frame): %s\n",
                    worst, allAnswered && worst == 0.0 ? "met" : "MISSED");
        std::printf("  (largest over %zu taps that started a clip; %d taps started none)\n",
                    framesBetween.Count(), unanswered);
        std::printf(
            "CPU time from the release fed to Input to the Play call: median %.3f ms, "
            "max %.3f ms\n",
            releaseToPlayMs.Median(), releaseToPlayMs.Max());
        std::printf(
            "CPU time of that frame: median %.2f ms (max %.2f), and its draw %.2f ms "
            "(max %.2f)\n",
            frameMs.Median(), frameMs.Max(), drawMs.Median(), drawMs.Max());
        std::printf("clip started: %s; effect source playing after the frame: %zu of %zu taps\n",
                    clip.empty() ? "none" : clip.c_str(),
                    framesBetween.Count() - static_cast<size_t>(silentAfter),
                    framesBetween.Count());
        screen.PrintLoggedProblems();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
