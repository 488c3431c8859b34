#include "layout/ToolboxAligner.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "layout/RectTransformAttacher.h"

namespace MainScene {

void ToolboxAligner::Awake() {
    _attacher = GetComponent<UI::RectTransformAttacher>();
    _camera = engine::Camera::Main();
}

void ToolboxAligner::Update() {
    if (!_attacher) {
        return;
    }
    const float aspect = _camera ? _camera->Aspect() : 1.0f;
    const bool narrow = _piano && _piano->ActiveInHierarchy() && aspect < _thresholdAspect;
    _attacher->SetMargin(static_cast<float>(narrow ? _marginBefore : _marginAfter));
}

}  // namespace MainScene
