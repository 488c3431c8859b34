#pragma once

#include <cstddef>
#include <vector>

namespace engine {

/// The parts of a frame that must be drawn again, as a few rectangles of whole pixels:
/// overlapping ones merge, and past MAX_RECTS they all merge into one.
class DirtyRegion {
public:
    struct Rect {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;

        bool Empty() const { return w <= 0 || h <= 0; }
        bool Overlaps(const Rect& other) const;
        bool Contains(const Rect& other) const;
        Rect Union(const Rect& other) const;
        long Area() const { return Empty() ? 0 : static_cast<long>(w) * h; }
        bool operator==(const Rect&) const = default;
    };

    static constexpr size_t MAX_RECTS = 16;

    /// Adds a rectangle; empty ones are ignored.
    void Add(const Rect& rect);
    const std::vector<Rect>& Rects() const { return rects; }
    bool Empty() const { return rects.empty(); }
    /// The pixels covered (rectangles never overlap each other).
    long Area() const;
    void Clear() { rects.clear(); }

private:
    std::vector<Rect> rects;
};

}  // namespace engine
