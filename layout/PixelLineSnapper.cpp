#include "layout/PixelLineSnapper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace MainScene {

void PixelLineSnapper::Awake() {
    _rectTransform = GetSceneObject().GetRectTransform();
    if (_rectTransform) {
        _authoredY = _rectTransform->anchoredPosition.y;
        _authoredThickness = _rectTransform->sizeDelta.y;
    }
}

void PixelLineSnapper::Update() {
    if (!_rectTransform || _authoredThickness <= 0.0f) {
        return;
    }
    // Measured from the authored placement, so that snapping never drifts.
    const glm::vec2 placed(_rectTransform->anchoredPosition.y, _rectTransform->sizeDelta.y);
    _rectTransform->anchoredPosition.y = _authoredY;
    _rectTransform->sizeDelta.y = _authoredThickness;
    const glm::vec4 screen = _rectTransform->ScreenRect();
    if (screen.w <= 0.0f) {
        _rectTransform->anchoredPosition.y = placed.x;
        _rectTransform->sizeDelta.y = placed.y;
        return;
    }
    const float pixelsPerUnit = screen.w / _authoredThickness;
    const float top = std::round(screen.y);
    const float thickness = std::max(1.0f, std::round(screen.w));
    // Window y runs down, canvas y up; the pivot stays where it is within the line.
    const float centreShift = (screen.y + screen.w * 0.5f) - (top + thickness * 0.5f);
    const float newThickness = thickness / pixelsPerUnit;
    const float pivotShift = (0.5f - _rectTransform->pivot.y) * (newThickness - _authoredThickness);
    _rectTransform->sizeDelta.y = newThickness;
    _rectTransform->anchoredPosition.y = _authoredY + centreShift / pixelsPerUnit - pivotShift;
}

}  // namespace MainScene
