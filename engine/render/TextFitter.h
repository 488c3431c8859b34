#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "engine/render/TextLayout.h"
#include "engine/render/TextRequest.h"

namespace engine {

/// Lays texts out for drawing and keeps the results: an unchanged text in an unchanged box is
/// never measured twice. Best fit measures (never renders) the sizes it tries. Main thread only.
class TextFitter {
public:
    /// How many layouts are kept; the least recently used go first.
    static constexpr size_t MAX_KEPT = 256;

    /// The request's layout: at its pixel size, or with best fit at the largest size down to
    /// its minimum at which it (and each text it takes turns with) fits the box without a word
    /// cut. Shared with later equal requests.
    std::shared_ptr<const TextLayout> Fit(const TextRequest& request);
    /// How many layouts are kept now.
    size_t Kept() const { return kept.size(); }
    /// How many requests had to be laid out (were not kept).
    long LaidOut() const { return laidOut; }
    void Clear() { kept.clear(); }

private:
    struct Entry {
        std::shared_ptr<const TextLayout> layout;
        long lastUsed = 0;
    };

    void Trim();

    std::unordered_map<TextRequest, Entry, TextRequest::Hash> kept;
    long uses = 0;
    long laidOut = 0;
};

}  // namespace engine
