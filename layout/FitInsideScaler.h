#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace MainScene {

/// Scales its element, keeping proportions, so that it fits inside the canvas less the padding
/// (width and height), never above `_max`: a card that must fit narrow phones as well as low
/// wide windows. A canvas no larger than the padding leaves the scale alone.
class FitInsideScaler : public engine::Component {
public:
    glm::vec2 _padding{60.0f, 60.0f};
    engine::Ref<engine::RectTransform> _canvas;
    float _max = 1.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::RectTransform* _rectTransform = nullptr;
};

}  // namespace MainScene
