// CPU of the windowed app while it listens: the real engine loop (idle sleeps included) on a
// window of SDL's offscreen driver in this process, Listen switched on by a click pushed into
// SDL's event queue, hearing a file at real-time pace through the same path as a microphone's
// blocks. Read from the process's CPU clock over a window of wall time: Listen off, listening
// to silence, and to a held note with vibrato (its cents change all the time, so the strip
// redraws as often as it is let). Prints figures; asserts nothing.

#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "bench/InProcessArguments.h"
#include "bench/ScratchFolder.h"
#include "engine/audio/AudioCapture.h"
#include "engine/audio/SoundFileCapture.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "listen/Listener.h"
#include "packages/localization/Localization.h"
#include "scenes/AppContent.h"
#include "tests/listen/WavBytes.h"

namespace {

namespace fs = std::filesystem;

constexpr int RATE = 48000;
constexpr double SETTLE_SECONDS = 2.5;
constexpr double WINDOW_SECONDS = 10.0;
constexpr double FILE_SECONDS = SETTLE_SECONDS + WINDOW_SECONDS + 2.0;
constexpr double GOAL_LISTENING_PERCENT = 3.0;
constexpr double GOAL_IDLE_PERCENT = 1.0;

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

/// Runs the engine's own loop for `seconds` of wall time.
void RunFor(double seconds) {
    const double end = WallSeconds() + seconds;
    while (WallSeconds() < end) {
        engine::Engine::Frame();
    }
}

struct Figures {
    double percent;
    double framesPerSecond;
};

Figures Measure() {
    const double cpu = ProcessCpuSeconds();
    const long frames = engine::Engine::DrawnFrames();
    const double start = WallSeconds();
    RunFor(WINDOW_SECONDS);
    const double wall = WallSeconds() - start;
    return {100.0 * (ProcessCpuSeconds() - cpu) / wall,
            static_cast<double>(engine::Engine::DrawnFrames() - frames) / wall};
}

/// A click on the centre of the named element, through SDL's queue as a real one arrives.
bool Click(const std::string& name) {
    engine::SceneObject* object = engine::ScriptRunner::FindByName(name);
    glm::vec2 centre;
    if (!object || !engine::ScriptRunner::CentreOf(*object, centre)) {
        return false;
    }
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<int>(centre.x);
        event.button.y = static_cast<int>(centre.y);
        SDL_PushEvent(&event);
        RunFor(0.05);
    }
    return true;
}

/// A recorder-like A5: fundamental and two overtones, with a 5 Hz vibrato of ±8 cents.
std::vector<float> HeldNoteWithVibrato() {
    std::vector<float> samples(static_cast<size_t>(FILE_SECONDS * RATE));
    double phase = 0.0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double cents = 8.0 * std::sin(2.0 * std::numbers::pi * 5.0 * t);
        phase += 2.0 * std::numbers::pi * 880.0 * std::exp2(cents / 1200.0) / RATE;
        samples[i] = static_cast<float>(0.3 * std::sin(phase) + 0.08 * std::sin(2.0 * phase) +
                                        0.04 * std::sin(3.0 * phase));
    }
    return samples;
}

const listen::Listener* FindListener() {
    const auto found = engine::SceneManager::FindObjectsOfType<listen::Listener>();
    return found.empty() ? nullptr : found.front();
}

void PrintRow(const char* what, const Figures& figures, double goal) {
    std::printf("%-34s %7.2f %%  %6.1f frames drawn / s   goal <= %.0f %%: %s\n", what,
                figures.percent, figures.framesPerSecond, goal,
                figures.percent <= goal ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
    bench::InProcessArguments arguments;
    arguments.width = 540;
    arguments.height = 960;
    if (!arguments.Parse(argc, argv, "rounds", 1)) {
        return 1;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log::SetSink([](engine::LogLevel level, const std::string& message) {
        if (level != engine::LogLevel::Info) {
            std::fprintf(stderr, "%s: %s\n", engine::Log::LevelName(level), message.c_str());
        }
    });
    engine::Resources::SetRoot(arguments.resources);
    engine::PlayerPrefs::SetFile("");
    localization::Localization::Initialize(
        std::string(localization::Localization::FALLBACK_LANGUAGE));
    engine::Engine::Settings settings;
    settings.backend.width = arguments.width;
    settings.backend.height = arguments.height;
    std::string error;
    if (!engine::Engine::Start(settings, error)) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return 1;
    }
    scenes::AppContent::Register();
    engine::SceneManager::LoadScene("InitScene");
    RunFor(SETTLE_SECONDS + 2.0);  // InitScene hands over after 2 s

    const bench::ScratchFolder scratch;
    const fs::path& folder = scratch.Path();
    listen::test::WriteWav(folder / "silence.wav",
                           std::vector<float>(static_cast<size_t>(FILE_SECONDS * RATE), 0.0f), 1,
                           RATE, false);
    listen::test::WriteWav(folder / "vibrato.wav", HeldNoteWithVibrato(), 1, RATE, false);

    std::printf("== Listen: CPU of the windowed app (%s driver, %dx%d) ==\n",
                SDL_GetCurrentVideoDriver(), arguments.width, arguments.height);
    RunFor(SETTLE_SECONDS);
    PrintRow("Listen off", Measure(), GOAL_IDLE_PERCENT);
    for (const char* file : {"silence.wav", "vibrato.wav"}) {
        engine::SoundFileCapture capture(folder / file, engine::SoundFileCapture::Pacing::RealTime);
        engine::AudioCapture* microphone = &engine::AudioCapture::Current();
        engine::AudioCapture::SetCurrent(&capture);
        const bool clicked = Click("BtnListen");
        const listen::Listener* listener = FindListener();
        if (!clicked || !listener || !listener->IsListening()) {
            std::fprintf(stderr, "error: Listen did not start\n");
            return 1;
        }
        RunFor(SETTLE_SECONDS);
        const Figures figures = Measure();
        const std::string what =
            std::string("listening to ") +
            (file == std::string("silence.wav") ? "silence" : "a note with vibrato");
        PrintRow(what.c_str(), figures, GOAL_LISTENING_PERCENT);
        Click("BtnListen");
        engine::AudioCapture::SetCurrent(microphone);
    }
    engine::Engine::Shutdown();
    return 0;
}
