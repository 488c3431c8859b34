#include "layout/ScaleAspectChanger.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace MainScene {

namespace {
constexpr float RELATIVE_TOLERANCE = 1e-6f;
}

void ScaleAspectChanger::Awake() {
    _camera = engine::Camera::Main();
    _rectTransform = GetSceneObject().GetRectTransform();
}

void ScaleAspectChanger::Update() {
    if (!_rectTransform) {
        return;
    }
    const float aspect = _camera ? _camera->Aspect() : 1.0f;
    const float k = aspect < _cameraAspectThreshold ? _scaleAspectBelow : _scaleAscpectAbove;
    const glm::vec3 scale = _rectTransform->localScale;
    const float target = k * scale.y;
    if (std::abs(target - scale.x) >
        RELATIVE_TOLERANCE * std::max(std::abs(target), std::abs(scale.x))) {
        _rectTransform->localScale = glm::vec3(target, scale.y, scale.z);
    }
}

}  // namespace MainScene
