#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "tools/photos/FingeringLayout.h"

namespace photos {

/// What a fingering does to each hole, read leniently from a hole string: a bad token is
/// recorded as a fault and the rest of the string still counts, so that a picture can be
/// drawn from the holes that are valid.
class Fingering {
public:
    enum class Cover { Open, Half, Closed };

    Fingering() = default;
    /// Reads a hole string (see HoleString) for an instrument with HOLE_COUNT holes.
    static Fingering Read(std::string_view holesIndexes, bool bellClosed);

    Cover HoleCover(int hole) const { return covers.at(hole); }
    bool BellClosed() const { return bellClosed; }
    /// One message per bad token, saying which token and why; empty for a good string.
    const std::vector<std::string>& Faults() const { return faults; }

private:
    void ReadToken(std::string_view token, int position);
    void CoverHole(int hole, bool half);

    std::array<Cover, FingeringLayout::HOLE_COUNT> covers{};
    bool bellClosed = false;
    std::vector<std::string> faults;
};

}  // namespace photos
