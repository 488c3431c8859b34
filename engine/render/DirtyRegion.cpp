#include "engine/render/DirtyRegion.h"

#include <algorithm>

namespace engine {

bool DirtyRegion::Rect::Overlaps(const Rect& other) const {
    return !Empty() && !other.Empty() && x < other.x + other.w && other.x < x + w &&
           y < other.y + other.h && other.y < y + h;
}

bool DirtyRegion::Rect::Contains(const Rect& other) const {
    return other.x >= x && other.y >= y && other.x + other.w <= x + w && other.y + other.h <= y + h;
}

DirtyRegion::Rect DirtyRegion::Rect::Union(const Rect& other) const {
    if (Empty()) {
        return other;
    }
    if (other.Empty()) {
        return *this;
    }
    const int left = std::min(x, other.x);
    const int top = std::min(y, other.y);
    const int right = std::max(x + w, other.x + other.w);
    const int bottom = std::max(y + h, other.y + other.h);
    return Rect{left, top, right - left, bottom - top};
}

void DirtyRegion::Add(const Rect& rect) {
    if (rect.Empty()) {
        return;
    }
    // A union can reach rectangles the added one did not: merge until none overlap.
    Rect grown = rect;
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = rects.begin(); it != rects.end(); ++it) {
            if (it->Overlaps(grown)) {
                grown = grown.Union(*it);
                rects.erase(it);
                merged = true;
                break;
            }
        }
    }
    rects.push_back(grown);
    if (rects.size() > MAX_RECTS) {
        Rect all;
        for (const Rect& each : rects) {
            all = all.Union(each);
        }
        rects.assign(1, all);
    }
}

long DirtyRegion::Area() const {
    long area = 0;
    for (const Rect& rect : rects) {
        area += rect.Area();
    }
    return area;
}

}  // namespace engine
