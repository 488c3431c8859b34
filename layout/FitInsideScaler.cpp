#include "layout/FitInsideScaler.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "layout/UniformScale.h"

namespace MainScene {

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
    SetUniformScale(*_rectTransform, std::min({free.x / size.x, free.y / size.y, _max}));
}

}  // namespace MainScene
