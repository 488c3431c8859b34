#include "listen/ReferencePitch.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace listen {

bool ReferencePitch::IsChoice(int hz) {
    return std::find(CHOICES.begin(), CHOICES.end(), hz) != CHOICES.end();
}

int ReferencePitch::Stored() {
    if (!engine::PlayerPrefs::HasKey(PREFS_KEY)) {
        return DEFAULT_HZ;
    }
    const int stored = engine::PlayerPrefs::GetInt(PREFS_KEY, DEFAULT_HZ);
    if (!IsChoice(stored)) {
        engine::Log::Warning("stored " + std::string(PREFS_KEY) + " " + std::to_string(stored) +
                             " is not a reference pitch; using " + std::to_string(DEFAULT_HZ));
        return DEFAULT_HZ;
    }
    return stored;
}

void ReferencePitch::Store(int hz) {
    engine::PlayerPrefs::SetInt(PREFS_KEY, hz);
    engine::PlayerPrefs::Save();
}

int ReferencePitch::Next(int hz) {
    const auto found = std::find(CHOICES.begin(), CHOICES.end(), hz);
    if (found == CHOICES.end()) {
        return DEFAULT_HZ;
    }
    return std::next(found) == CHOICES.end() ? CHOICES.front() : *std::next(found);
}

}  // namespace listen
