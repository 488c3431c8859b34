#include "app/FunctionsLibrary.h"

engine::Task FunctionsLibrary::CallWithDelay(myDelegate del, float delay) {
    co_await engine::Task::WaitSeconds(delay);
    if (del) {
        del();
    }
}
