#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace MainScene {

/// Scales its element, keeping proportions, so that its height fits the canvas height less the
/// padding, never above `_max`. A canvas no taller than the padding leaves the scale alone.
class FitByHeightScaler : public engine::Component {
public:
    int _padding = 200;
    engine::Ref<engine::RectTransform> _canvas;
    float _max = 1.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::RectTransform* _rectTransform = nullptr;
};

}  // namespace MainScene
