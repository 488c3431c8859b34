#include "engine/core/Task.h"

#include "engine/core/Time.h"

namespace engine {

namespace {
// Game time is accumulated from frame steps; a wait that should end exactly on a frame must not
// slip to the next one by rounding.
constexpr double TIME_EPSILON = 1e-7;
}

void Task::NextFrame::await_suspend(Handle handle) const noexcept {
    handle.promise().wait = WaitKind::Frame;
    handle.promise().resumeFrame = Time::FrameCount() + 1;
}

void Task::WaitSeconds::await_suspend(Handle handle) const noexcept {
    handle.promise().wait = WaitKind::Seconds;
    handle.promise().resumeFrame = Time::FrameCount() + 1;
    handle.promise().resumeTime = Time::TimeSinceStartPrecise() + seconds;
}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (handle) {
            handle.destroy();
        }
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Task::~Task() {
    if (handle) {
        handle.destroy();
    }
}

bool Task::Due() const {
    if (Done()) {
        return false;
    }
    const promise_type& promise = handle.promise();
    switch (promise.wait) {
        case WaitKind::None:
            return true;
        case WaitKind::Frame:
            return Time::FrameCount() >= promise.resumeFrame;
        case WaitKind::Seconds:
            return Time::FrameCount() >= promise.resumeFrame &&
                   Time::TimeSinceStartPrecise() + TIME_EPSILON >= promise.resumeTime;
    }
    return true;
}

std::exception_ptr Task::Resume() {
    if (Done()) {
        return nullptr;
    }
    handle.promise().wait = WaitKind::None;
    handle.resume();
    return std::exchange(handle.promise().error, nullptr);
}

}  // namespace engine
