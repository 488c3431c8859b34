#include "scenes/TabRowFitter.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace scenes {

float TabRowFitter::TabWidth(float barWidth) {
    return std::clamp((barWidth - 2.0f * END_ROOM - GAP) * 0.5f, 0.0f, FULL_WIDTH);
}

void TabRowFitter::Update() {
    const auto* bar = GetComponent<engine::RectTransform>();
    engine::RectTransform* first = left.Get();
    engine::RectTransform* second = right.Get();
    if (!bar || !first || !second) {
        return;
    }
    const float barWidth = bar->Size().x;
    if (barWidth == fittedWidth) {
        return;
    }
    fittedWidth = barWidth;
    const float width = TabWidth(barWidth);
    const float offset = (width + GAP) * 0.5f;
    first->sizeDelta.x = width;
    first->anchoredPosition.x = -offset;
    second->sizeDelta.x = width;
    second->anchoredPosition.x = offset;
}

}  // namespace scenes
