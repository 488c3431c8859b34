#include "layout/FitByHeightScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace MainScene {

namespace {
constexpr float RELATIVE_TOLERANCE = 1e-6f;
}

void FitByHeightScaler::Awake() {
    _rectTransform = GetSceneObject().GetRectTransform();
}

void FitByHeightScaler::Update() {
    if (!_rectTransform || !_canvas) {
        return;
    }
    const float free = _canvas->Size().y - static_cast<float>(_padding);
    const float height = _rectTransform->sizeDelta.y;
    const float vertical = _rectTransform->localScale.y;
    // A zero scale could never be scaled back up, and a zero height has nothing to fit.
    if (free <= 0.0f || height <= 0.0f || vertical == 0.0f) {
        return;
    }
    const float s = std::clamp(free / height, 0.0f, _max);
    const float r = s / vertical;
    if (std::abs(r - 1.0f) > RELATIVE_TOLERANCE) {
        _rectTransform->localScale *= r;
    }
}

}  // namespace MainScene
