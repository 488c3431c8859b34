#pragma once

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace fuzz {

/// Stops the run, so that libFuzzer keeps the input, when a promise of the code is broken.
inline void Require(bool promise) {
    if (!promise) {
        std::abort();
    }
}

/// Warnings and errors logged since the last ResetComplaints; CountComplaints installs the
/// counting log sink.
inline int& Complaints() {
    static int count = 0;
    return count;
}
inline void CountComplaints() {
    engine::Log::SetSink([](engine::LogLevel level, const std::string&) {
        Complaints() += level == engine::LogLevel::Info ? 0 : 1;
    });
}

}  // namespace fuzz
