#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "layout/AttachSide.h"

namespace UI {

/// Keeps its element just beside another: every frame its anchored x becomes the target's
/// anchored x plus the target's scaled width plus the margin (for the right side).
class RectTransformAttacher : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _target;
    AttachSide _side = AttachSide::Right;

    float Margin() const { return _margin; }
    void SetMargin(float margin) { _margin = margin; }
    /// The wake-up step and one frame's step, on demand.
    void ApplyInEditor();

protected:
    void Awake() override;
    void Update() override;

private:
    float _margin = 0.0f;
    engine::RectTransform* _rectTransform = nullptr;
};

}  // namespace UI
