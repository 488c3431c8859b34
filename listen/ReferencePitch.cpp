#include "listen/ReferencePitch.h"

#include <algorithm>
#include <string>

#include "engine/storage/PlayerPrefs.h"

namespace listen {

bool ReferencePitch::IsChoice(int hz) {
    return std::find(CHOICES.begin(), CHOICES.end(), hz) != CHOICES.end();
}

int ReferencePitch::Stored() {
    return engine::PlayerPrefs::GetAcceptedInt(PREFS_KEY, DEFAULT_HZ, IsChoice,
                                               "is not a reference pitch");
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
