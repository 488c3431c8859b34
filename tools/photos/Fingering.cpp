#include "tools/photos/Fingering.h"

#include <stdexcept>

#include "catalogue/HoleString.h"

namespace photos {

Fingering Fingering::Read(std::string_view holesIndexes, bool bellClosed) {
    Fingering fingering;
    fingering.bellClosed = bellClosed;
    if (holesIndexes.empty()) {
        return fingering;
    }
    std::size_t start = 0;
    for (int position = 1;; ++position) {
        const std::size_t blank = holesIndexes.find(' ', start);
        fingering.ReadToken(holesIndexes.substr(start, blank - start), position);
        if (blank == std::string_view::npos) {
            return fingering;
        }
        start = blank + 1;
    }
}

void Fingering::ReadToken(std::string_view token, int position) {
    const std::string where = "token " + std::to_string(position);
    if (token.empty()) {
        faults.push_back(where + " is empty (a doubled, leading or trailing blank)");
        return;
    }
    std::vector<HoleString::Hole> holes;
    try {
        // One token is a hole string of its own; the catalogue's parser decides what it means.
        holes = HoleString::Parse(token);
    } catch (const std::invalid_argument&) {
        faults.push_back(where + " '" + std::string(token) +
                         "' is not a hole number with an optional trailing 'h'");
        return;
    }
    for (const HoleString::Hole& hole : holes) {
        if (hole.number < 0 || hole.number >= FingeringLayout::HOLE_COUNT) {
            faults.push_back(where + " '" + std::string(token) +
                             "' names no hole (holes are 0 to " +
                             std::to_string(FingeringLayout::HOLE_COUNT - 1) + ")");
            continue;
        }
        CoverHole(hole.number, hole.half);
    }
}

void Fingering::CoverHole(int hole, bool half) {
    // A hole named twice is as closed as its most closed mention.
    const Cover wanted = half ? Cover::Half : Cover::Closed;
    if (covers[hole] == Cover::Open || wanted == Cover::Closed) {
        covers[hole] = wanted;
    }
}

}  // namespace photos
