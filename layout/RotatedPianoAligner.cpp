#include "layout/RotatedPianoAligner.h"

namespace MainScene {

void RotatedPianoAligner::Update() {
    if (!_piano || !_canvas || _piano->localScale.x == 0.0f) {
        return;
    }
    const float width = (_canvas->Size().y - static_cast<float>(_margin)) / _piano->localScale.x;
    const glm::vec2 size(width, _piano->sizeDelta.y);
    if (size != _piano->sizeDelta) {
        _piano->sizeDelta = size;
    }
}

}  // namespace MainScene
