#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace engine {

/// A stepped task: a coroutine that runs across frames. Write it as a function returning Task
/// and start it with Component::StartCoroutine, which runs its first step at once. Inside,
/// `co_await Task::NextFrame()` resumes on the next frame (after Update) and
/// `co_await Task::WaitSeconds(s)` once s seconds of game time have passed (never in the
/// frame it started waiting). Move-only; the component that started it owns it.
class Task {
public:
    enum class WaitKind { None, Frame, Seconds };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        long resumeFrame = 0;
        double resumeTime = 0.0;
        std::exception_ptr error;

        Task get_return_object() {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    struct NextFrame {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle handle) const noexcept;
        void await_resume() const noexcept {}
    };
    struct WaitSeconds {
        explicit WaitSeconds(double seconds) : seconds(seconds) {}
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle handle) const noexcept;
        void await_resume() const noexcept {}
        double seconds;
    };

    Task() = default;
    explicit Task(Handle handle) : handle(handle) {}
    Task(Task&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    bool Valid() const { return static_cast<bool>(handle); }
    bool Done() const { return !handle || handle.done(); }
    /// True when the wait it is suspended on is over at the current frame and time.
    bool Due() const;
    /// What the task waits for, and (for WaitKind::Seconds) the game time it resumes at.
    WaitKind Waiting() const { return Done() ? WaitKind::None : handle.promise().wait; }
    double ResumeTime() const { return Done() ? 0.0 : handle.promise().resumeTime; }
    /// Runs the coroutine to its next suspension. Returns the exception that escaped it, if any;
    /// the task is then done.
    std::exception_ptr Resume();

private:
    Handle handle;
};

}  // namespace engine
