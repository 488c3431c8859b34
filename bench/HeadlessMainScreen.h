#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bench {

class InProcessArguments;

/// The app's real main screen inside this process: the engine started on the headless
/// backend, the app's scenes registered, InitScene loaded and frames run until MainScene has
/// started. A frame here is the engine's own frame; since a headless frame never draws unless
/// a capture is due, Draw does what a windowed frame that changed does after its scene work
/// (Engine::Draw: the 3D views, the canvases over them). Information lines of the log are
/// dropped; warnings and errors go to standard error and are counted. One per process.
class HeadlessMainScreen {
public:
    HeadlessMainScreen();
    ~HeadlessMainScreen();
    HeadlessMainScreen(const HeadlessMainScreen&) = delete;
    HeadlessMainScreen& operator=(const HeadlessMainScreen&) = delete;

    struct Options {
        /// The SDL backend instead of the headless one: a real window, whose frames pace to the
        /// display and draw themselves when something changed.
        bool windowed = false;
        /// The main screen in its 3D version.
        bool is3D = false;
    };

    /// Starts everything at `width` × `height` pixels; false with the reason in `error`.
    bool Start(const std::filesystem::path& resources, int width, int height, std::string& error,
               Options options);
    /// Starts with the resources and window size of `arguments`; false with the reason printed.
    bool Start(const InProcessArguments& arguments);

    /// One engine frame: input, clock, frame hooks (queued actions), systems, scene work.
    void Frame();
    /// Draws the 3D views and every canvas into the backend's renderer, as a windowed frame does:
    /// only what changed since the last draw, or with `whole` the whole frame.
    void Draw(bool whole = false);
    /// `count` frames, each drawn when `draw` is set.
    void Frames(int count, bool draw);

    /// Runs `action` in the next frame's hooks, where the automation script feeds input.
    void QueueAction(std::function<void()> action);
    /// Queues a press of the primary pointer on the centre of the first active object named
    /// `name`; false when there is no such UI element.
    bool QueuePress(const std::string& name);
    void QueueRelease();
    /// Presses on `name` in one frame and releases in the next, as the script's tap does, then
    /// runs `settleFrames` frames; drawn when `draw` is set. False when there is no such element.
    bool Tap(const std::string& name, int settleFrames, bool draw);

    /// The frame count at which the queued actions last ran.
    long LastActionFrame() const;
    /// A line on standard output with the number of warnings and errors logged, if any were.
    void PrintLoggedProblems() const;

private:
    struct Hook;

    std::shared_ptr<Hook> hook;
    bool started = false;
};

}  // namespace bench
