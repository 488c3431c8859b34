#include "layout/FitInsideScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace MainScene {

namespace {
constexpr float RELATIVE_TOLERANCE = 1e-6f;
}

void FitInsideScaler::Awake() {
    _rectTransform = GetSceneObject().GetRectTransform();
}

void FitInsideScaler::Update() {
    if (!_rectTransform || !_canvas) {
        return;
    }
    const glm::vec2 free = _canvas->Size() - _padding;
    const glm::vec2 size = _rectTransform->sizeDelta;
    const float vertical = _rectTransform->localScale.y;
    // A zero scale could never be scaled back up, and a zero size has nothing to fit.
    if (free.x <= 0.0f || free.y <= 0.0f || size.x <= 0.0f || size.y <= 0.0f || vertical == 0.0f) {
        return;
    }
    const float s = std::min({free.x / size.x, free.y / size.y, _max});
    const float r = s / vertical;
    if (std::abs(r - 1.0f) > RELATIVE_TOLERANCE) {
        _rectTransform->localScale *= r;
    }
}

}  // namespace MainScene
