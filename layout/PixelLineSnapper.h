#pragma once

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

namespace MainScene {

/// Keeps a thin horizontal line on whole window pixel rows: every frame its top edge goes to
/// the nearest pixel row and its thickness to a whole number of pixels (at least one), worked
/// out from the position and thickness it was built with. Lines of one thickness then draw
/// alike at every window size instead of alternating between neighbouring pixel counts.
class PixelLineSnapper : public engine::Component {
protected:
    void Awake() override;
    void Update() override;

private:
    engine::RectTransform* _rectTransform = nullptr;
    float _authoredY = 0.0f;
    float _authoredThickness = 0.0f;
};

}  // namespace MainScene
