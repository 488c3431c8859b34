#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace MainScene {

/// Stretches the turned piano along the canvas height less a margin, whatever its scale.
class RotatedPianoAligner : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _piano;
    int _margin = 200;
    engine::Ref<engine::RectTransform> _canvas;

protected:
    void Update() override;
};

}  // namespace MainScene
