// CPU time of one main-screen frame at 1080 x 1920 (or `--size WxH`; a wide size shows the
// wide layout with its turned piano): the engine's frame (input, clock, hooks,
// pointer events, Start / Update / tasks) and then the UI draw a windowed frame does when
// something changed, in this process on the headless backend (SDL's software renderer into a
// memory surface). Thread CPU time, so waits and other processes do not count. The main screen
// as it starts, with the piano shown, with the naming page open, and with the note stepped
// every frame (new texts and a new fingering picture each frame). Each state twice: frames
// that repaint only what changed (nothing, on a still screen), and frames that repaint the
// whole window, as a lost window frame does. Then the frame in which the naming page opens,
// which also paints what lies under the page into the renderer's layer under its dimmed
// backdrop. Prints figures; asserts nothing.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/HeadlessMainScreen.h"
#include "bench/InProcessArguments.h"
#include "bench/Samples.h"
#include "bench/ThreadCpuClock.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "mainscene/MainSceneController.h"
#include "mainscene/OutputController.h"

namespace {
constexpr int DEFAULT_FRAMES = 300;
// Drawn, untimed frames after each change, so the timed ones find the pictures and texts of
// the state already turned into textures (as every frame after the first does).
constexpr int WARM_UP_FRAMES = 30;
// After a tap: the release frame and a few more for anything the tap started.
constexpr int TAP_SETTLE_FRAMES = 5;
// Times the naming page is opened for the figures of the frame it opens in.
constexpr int OPENINGS = 30;
// Half a 60 Hz frame: room left for the rest of the system and for slower machines.
constexpr double GOAL_MS = 8.0;
constexpr double MS = 1000.0;
constexpr size_t LARGEST_SHOWN = 4;

struct FrameFigures {
    bench::Samples totalMs;
    bench::Samples updateMs;
    bench::Samples drawMs;
};

/// One frame of the engine and its draw, each timed on this thread's CPU clock.
void TimedFrame(bench::HeadlessMainScreen& screen, FrameFigures& figures, bool whole = false) {
    const double start = bench::ThreadCpuClock::Seconds();
    screen.Frame();
    const double updated = bench::ThreadCpuClock::Seconds();
    screen.Draw(whole);
    const double drawn = bench::ThreadCpuClock::Seconds();
    figures.updateMs.Add((updated - start) * MS);
    figures.drawMs.Add((drawn - updated) * MS);
    figures.totalMs.Add((drawn - start) * MS);
}

/// The state's frames: those that repaint what changed, then those that repaint everything.
struct StateFigures {
    FrameFigures changed;
    FrameFigures whole;
};

StateFigures Measure(bench::HeadlessMainScreen& screen, int frames,
                     const std::function<void()>& beforeEachFrame = {}) {
    StateFigures figures;
    for (bool whole : {false, true}) {
        for (int i = 0; i < frames; ++i) {
            if (beforeEachFrame) {
                beforeEachFrame();
            }
            TimedFrame(screen, whole ? figures.whole : figures.changed, whole);
        }
    }
    return figures;
}

/// The frames in which the naming page opens (the release of the tap on its button), each from
/// the settled main screen. Empty when the page has no button.
FrameFigures MeasureOpenings(bench::HeadlessMainScreen& screen) {
    FrameFigures figures;
    for (int i = 0; i < OPENINGS && screen.QueuePress("BtnNaming 2D"); ++i) {
        screen.Frames(1, true);
        screen.QueueRelease();
        TimedFrame(screen, figures);
        screen.Frames(WARM_UP_FRAMES, true);
        screen.Tap("BtnHideNamingPage", TAP_SETTLE_FRAMES, true);
        screen.Frames(WARM_UP_FRAMES, true);
    }
    return figures;
}

void PrintRow(const std::string& state, const FrameFigures& figures) {
    const bench::Samples& total = figures.totalMs;
    std::printf("%-38s %7.2f %7.2f %7.2f %8.2f %7.2f   goal <= %.0f ms: %s\n", state.c_str(),
                total.Median(), total.Quantile(0.95), total.Max(), figures.updateMs.Median(),
                figures.drawMs.Median(), GOAL_MS,
                total.Quantile(0.95) <= GOAL_MS ? "met" : "MISSED");
}

void PrintRows(const std::string& state, const StateFigures& figures) {
    PrintRow(state + ", changed parts", figures.changed);
    PrintRow(state + ", whole window", figures.whole);
}

bool IsActive(const char* name) {
    const engine::SceneObject* object = engine::SceneObject::Find(name);
    return object && object->ActiveInHierarchy();
}

bool PianoShown() {
    const MainSceneController* scene = MainSceneController::Instance();
    const OutputController* output = scene ? scene->GetComponent<OutputController>() : nullptr;
    return output && output->piano && output->piano->ActiveInHierarchy();
}

/// What a draw of the current screen puts through SDL: the image and text quads the renderer
/// visits, and the screen area of the images (where the software renderer spends its time).
struct DrawnQuads {
    int images = 0;
    int texturedImages = 0;
    int texts = 0;
    double imageScreens = 0.0;  // image area over the window's area
    double texturedScreens = 0.0;
    std::vector<std::pair<double, std::string>> largest;  // screens, name

    static bool Visible(const engine::SceneObject& object) {
        for (const engine::SceneObject* at = &object; at; at = at->Parent()) {
            const auto* group = at->GetComponent<engine::CanvasGroup>();
            if (!at->ActiveSelf() || (group && group->Enabled() && group->alpha <= 0.0f)) {
                return false;
            }
        }
        return true;
    }

    static DrawnQuads Count(int width, int height) {
        DrawnQuads quads;
        const double screen = static_cast<double>(width) * height;
        engine::SceneManager::ForEachObject([&](engine::SceneObject& object) {
            if (object.IsDestroyed() || !Visible(object) || !object.GetRectTransform() ||
                !object.GetRectTransform()->RootCanvas()) {
                return;
            }
            if (const auto* text = object.GetComponent<engine::Text>();
                text && text->Enabled() && !text->text.empty()) {
                ++quads.texts;
            }
            const auto* image = object.GetComponent<engine::Image>();
            if (!image || !image->Enabled()) {
                return;
            }
            const glm::vec4 r = object.GetRectTransform()->ScreenRect();
            const double w =
                std::max(0.0, std::min<double>(r.x + r.z, width) - std::max(0.0f, r.x));
            const double h =
                std::max(0.0, std::min<double>(r.y + r.w, height) - std::max(0.0f, r.y));
            const double share = w * h / screen;
            ++quads.images;
            quads.imageScreens += share;
            if (image->sprite) {
                ++quads.texturedImages;
                quads.texturedScreens += share;
            }
            quads.largest.emplace_back(share, object.Name() + (image->sprite ? " (pic)" : ""));
        });
        std::sort(quads.largest.begin(), quads.largest.end(), std::greater<>());
        return quads;
    }
};

}  // namespace

int main(int argc, char** argv) {
    bench::InProcessArguments arguments;
    if (!arguments.Parse(argc, argv, "frames", DEFAULT_FRAMES)) {
        return 1;
    }
    const int frames = arguments.count;
    const int width = arguments.width;
    const int height = arguments.height;
    try {
        bench::HeadlessMainScreen screen;
        if (!screen.Start(arguments)) {
            return 1;
        }
        const MainSceneController& scene = *MainSceneController::Instance();
        const Flute* longest = nullptr;
        for (const Flute& flute : scene.Flutes()) {
            if (!longest || flute.notes.size() > longest->notes.size()) {
                longest = &flute;
            }
        }

        // The first draw turns every picture and text of the screen into a texture.
        FrameFigures cold;
        TimedFrame(screen, cold);
        screen.Frames(WARM_UP_FRAMES, true);
        const StateFigures main = Measure(screen, frames);
        const DrawnQuads mainQuads = DrawnQuads::Count(width, height);

        const bool pianoTapped = screen.Tap("BtnPiano 2D", TAP_SETTLE_FRAMES, true);
        const bool pianoShown = pianoTapped && PianoShown();
        screen.Frames(WARM_UP_FRAMES, true);
        const StateFigures piano = Measure(screen, frames);
        const DrawnQuads pianoQuads = DrawnQuads::Count(width, height);
        if (pianoShown) {
            screen.Tap("BtnPiano 2D", TAP_SETTLE_FRAMES, true);
        }
        const bool pianoHidden = !PianoShown();

        const bool namingTapped = screen.Tap("BtnNaming 2D", TAP_SETTLE_FRAMES, true);
        const bool namingShown = namingTapped && IsActive("NamingPage");
        screen.Frames(WARM_UP_FRAMES, true);
        const StateFigures naming = Measure(screen, frames);
        const DrawnQuads namingQuads = DrawnQuads::Count(width, height);
        if (namingShown) {
            screen.Tap("BtnHideNamingPage", TAP_SETTLE_FRAMES, true);
        }
        const bool namingHidden = !IsActive("NamingPage");
        const FrameFigures opening = MeasureOpenings(screen);

        MainSceneController& controller = *MainSceneController::Instance();
        const StateFigures stepping = Measure(screen, frames, [&screen, &controller]() {
            screen.QueueAction([&controller]() { controller.NextNote(false); });
        });
        const DrawnQuads steppingQuads = DrawnQuads::Count(width, height);

        std::printf(
            "\nMain-screen frame CPU time at %d x %d: engine frame (input, clock, pointer "
            "events,\nStart / Update / tasks) + UI draw, headless backend (SDL software "
            "renderer into memory),\nthread CPU time, %d frames per state after %d drawn "
            "warm-up frames; ms.\n\n",
            width, height, frames, WARM_UP_FRAMES);
        std::printf("%-38s %7s %7s %7s %8s %7s\n", "state", "median", "p95", "max", "update",
                    "draw");
        PrintRows("main screen", main);
        PrintRows(pianoShown ? "piano shown" : "piano shown (NOT SHOWN)", piano);
        PrintRows(namingShown ? "naming page open" : "naming page open (NOT OPEN)", naming);
        PrintRows("note stepped every frame", stepping);
        if (!opening.totalMs.Empty()) {
            PrintRow("naming page, the frame it opens", opening);
        }
        std::printf("%-38s %7.2f %7s %7s %8.2f %7.2f\n", "first drawn frame (cold)",
                    cold.totalMs.Median(), "", "", cold.updateMs.Median(), cold.drawMs.Median());
        std::printf(
            "\nupdate, draw: medians of the two parts. The goal (p95) is half a 60 Hz frame. "
            "\"changed parts\": the\nrenderer repaints only where the frame differs from the "
            "one before (nothing on a still\nscreen); \"whole window\": every frame repaints "
            "everything, as after a lost window frame.\nWith a page open, what lies under its "
            "dimmed backdrop is kept painted in a layer: the page's\nframes copy it and draw "
            "the page over it; the frame a page opens in paints the layer too\n(%d openings). "
            "A windowed run draws only frames in which something changed.\n",
            OPENINGS);
        std::printf(
            "\nWhat a draw puts through SDL_RenderGeometry: image quads (with a picture), "
            "text quads,\nimage area in screens of %d x %d (of it with a picture):\n",
            width, height);
        const std::pair<const char*, const DrawnQuads*> drawn[] = {
            {"main screen", &mainQuads},
            {"piano shown", &pianoQuads},
            {"naming page open", &namingQuads},
            {"note stepped every frame", &steppingQuads}};
        for (const auto& [state, quads] : drawn) {
            std::printf("  %-28s %4d images (%3d), %3d texts, %5.2f screens (%5.2f); largest:",
                        state, quads->images, quads->texturedImages, quads->texts,
                        quads->imageScreens, quads->texturedScreens);
            for (size_t i = 0; i < quads->largest.size() && i < LARGEST_SHOWN; ++i) {
                std::printf("%s %s %.2f", i == 0 ? "" : ",", quads->largest[i].second.c_str(),
                            quads->largest[i].first);
            }
            std::printf("\n");
        }
        if (!pianoShown || !pianoHidden || !namingShown || !namingHidden) {
            std::printf("warning: a tap did not switch its page (piano %s/%s, naming %s/%s)\n",
                        pianoShown ? "shown" : "not shown", pianoHidden ? "hidden" : "not hidden",
                        namingShown ? "open" : "not open", namingHidden ? "closed" : "not closed");
        }
        if (longest) {
            std::printf(
                "Longest instrument: %s, %zu notes (the piano keyboard bench builds its "
                "keys).\n",
                longest->name.c_str(), longest->notes.size());
        }
        screen.PrintLoggedProblems();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
