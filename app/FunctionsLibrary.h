#pragma once

#include <functional>

#include "engine/core/Task.h"

/// General helpers of the application shell.
class FunctionsLibrary {
public:
    using myDelegate = std::function<void()>;

    /// A stepped task that waits `delay` seconds of game time, then calls `del` once. Start it
    /// on a component; stopped before the wait ends, it never calls `del`. Even with a delay of
    /// 0 the call comes on a later frame, never inside the start.
    static engine::Task CallWithDelay(myDelegate del, float delay);
};
