#include "layout/RectTransformAttacher.h"

#include "catalogue/Extensions.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace UI {

void RectTransformAttacher::Awake() {
    _rectTransform = GetSceneObject().GetRectTransform();
}

void RectTransformAttacher::Update() {
    if (!_rectTransform || !_target) {
        return;
    }
    glm::vec2 p = _rectTransform->anchoredPosition;
    if (_side == AttachSide::Right) {
        p = Extensions::SetX(p, _target->anchoredPosition.x +
                                    _target->sizeDelta.x * _target->localScale.x + _margin);
    } else {
        engine::Log::Error("Not implemented yet.");
    }
    if (p != _rectTransform->anchoredPosition) {
        _rectTransform->anchoredPosition = p;
    }
}

void RectTransformAttacher::ApplyInEditor() {
    Awake();
    Update();
}

}  // namespace UI
