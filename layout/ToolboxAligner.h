#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}
namespace UI {
class RectTransformAttacher;
}

namespace MainScene {

/// Switches the gap of the tool box beside its target: narrow while the piano is shown on a
/// screen less wide than the threshold aspect, wide otherwise.
class ToolboxAligner : public engine::Component {
public:
    engine::Ref<engine::SceneObject> _piano;
    float _thresholdAspect = 1.6f;
    int _marginBefore = 10;
    int _marginAfter = 90;

protected:
    void Awake() override;
    void Update() override;

private:
    UI::RectTransformAttacher* _attacher = nullptr;
    engine::Camera* _camera = nullptr;
};

}  // namespace MainScene
