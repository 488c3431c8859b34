#include "engine/render/TextFitter.h"

#include <algorithm>
#include <vector>

#include "engine/render/TextMeasurer.h"

namespace engine {

namespace {
// A hair of slack, so a text measured exactly at the box's width counts as fitting.
constexpr float WIDTH_TOLERANCE = 1.001f;
// A short label stays on one line unless two make it this much larger.
constexpr float WRAP_GAIN = 1.15f;

bool Fits(TextLayout& layout, int pixelSize, const TextRequest& request, bool wrap) {
    TextMeasurer::At(layout, pixelSize, wrap ? static_cast<float>(request.boxWidth) : 0.0f);
    return !layout.cut && layout.height <= request.boxHeight &&
           layout.width <= static_cast<float>(request.boxWidth) * WIDTH_TOLERANCE;
}

/// The largest size in [low, high] at which the text fits, or `low` when none does. Taller text
/// never fits where a smaller one did not, so halving the range finds it.
int LargestFitting(TextLayout& layout, int low, int high, const TextRequest& request, bool wrap) {
    if (high <= low || Fits(layout, high, request, wrap)) {
        return std::max(high, low);
    }
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        (Fits(layout, middle, request, wrap) ? low : high) = middle;
    }
    return low;
}

/// The size best fit gives the text: on one line where that fits and is nearly as large as on
/// several. A text that fits on no single line at the smallest size wraps, at its own best size.
int FittedSize(TextLayout& layout, int low, int high, const TextRequest& request) {
    const int single = LargestFitting(layout, low, high, request, false);
    if (!request.wrap || single >= high) {
        return single;
    }
    if (!Fits(layout, single, request, false)) {
        return LargestFitting(layout, low, high, request, true);
    }
    const int wrapped = LargestFitting(layout, single, high, request, true);
    return static_cast<float>(wrapped) > static_cast<float>(single) * WRAP_GAIN ? wrapped : single;
}
}  // namespace

std::shared_ptr<const TextLayout> TextFitter::Fit(const TextRequest& request) {
    ++uses;
    if (const auto found = kept.find(request); found != kept.end()) {
        found->second.lastUsed = uses;
        return found->second.layout;
    }
    ++laidOut;
    auto layout = std::make_shared<TextLayout>(TextMeasurer::Prepare(request.text, request.bold));
    int size = std::max(request.pixelSize, 1);
    if (request.bestFit) {
        const int low = std::clamp(request.minPixelSize, 1, size);
        size = FittedSize(*layout, low, size, request);
        for (const std::string& other : request.together) {
            if (other != request.text && size > low) {
                TextLayout sample = TextMeasurer::Prepare(other, request.bold);
                size = FittedSize(sample, low, size, request);
            }
        }
    }
    TextMeasurer::At(*layout, size, request.wrap ? static_cast<float>(request.boxWidth) : 0.0f);
    kept[request] = Entry{layout, uses};
    Trim();
    return layout;
}

void TextFitter::Trim() {
    if (kept.size() <= MAX_KEPT) {
        return;
    }
    // Drop the older half at once, so trimming is rare.
    std::vector<long> ages;
    ages.reserve(kept.size());
    for (const auto& [request, entry] : kept) {
        ages.push_back(entry.lastUsed);
    }
    std::nth_element(ages.begin(), ages.begin() + static_cast<long>(ages.size() / 2), ages.end());
    const long cutoff = ages[ages.size() / 2];
    std::erase_if(kept, [cutoff](const auto& item) { return item.second.lastUsed < cutoff; });
}

}  // namespace engine
