#include "layout/FitByHeightScaler.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "layout/UniformScale.h"

namespace MainScene {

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
    SetUniformScale(*_rectTransform, std::clamp(free / height, 0.0f, _max));
}

}  // namespace MainScene
