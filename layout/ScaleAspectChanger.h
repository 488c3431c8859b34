#pragma once

#include "engine/core/Component.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace MainScene {

/// Squeezes its element horizontally on screens less wide than the threshold aspect: the
/// horizontal scale becomes a fixed ratio of the vertical one.
class ScaleAspectChanger : public engine::Component {
public:
    float _cameraAspectThreshold = 1.4f;
    float _scaleAspectBelow = 0.8f;
    float _scaleAscpectAbove = 1.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Camera* _camera = nullptr;
    engine::RectTransform* _rectTransform = nullptr;
};

}  // namespace MainScene
