#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Text;
class Transform;
}  // namespace engine

class OutputController;

namespace Version3D {

/// The panorama camera of the 3D instrument: a list of viewpoints (a position and angles of the
/// rig `main`, a field of view of the camera on this object), applied one after the other at
/// each press of the panorama button and labelled "I" to "VII" and, for the eighth, the
/// translated "Free".
///
/// At the "Free" viewpoint a finger moving on the left half of the screen starts the free
/// camera: one finger turns the rig, two pan it or change the field of view. While it runs the
/// panorama button does nothing; a double tap on the left half brings viewpoint I back.
class ControlCamera : public engine::Component {
public:
    /// The viewpoint whose label is "Free" and where the free camera can start.
    static constexpr int FREE_VIEWPOINT = 7;
    static constexpr float DOUBLE_TAP_SECONDS = 0.25f;
    static constexpr float MIN_FIELD_OF_VIEW = 6.0f;
    static constexpr float MAX_FIELD_OF_VIEW = 75.0f;

    /// Field of view in degrees of each viewpoint.
    std::vector<float> cameraZoom;
    /// Local position of `main` for each viewpoint; its length is the number of viewpoints.
    std::vector<glm::vec3> panoramaPosiotions;
    /// Local Euler angles of `main` in degrees; a zero vector stands for those of viewpoint 0.
    std::vector<glm::vec3> panoramaAngel;
    /// The object the viewpoints move and turn.
    engine::Ref<engine::Transform> main;

    /// Applies the next viewpoint, wrapping from the last to the first; nothing while the free
    /// camera runs.
    void ClickOnPannelPanorama();

    int CurrentPosition() const { return currentPosition; }
    bool IsCameraFree() const { return isCameraFree; }
    void DumpFields(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    void NumberRome();
    void ApplyViewpoint(int index);
    bool FreeGestureStarts() const;
    void CameraTouchControll();
    bool DoubleTapReturns();
    void TurnWithOneFinger();
    void PanOrZoomWithTwoFingers();
    /// The mouse wheel at the free viewpoint: a pinch for a desktop without a touch screen.
    void ZoomWithWheel();
    void ResumeFreeCamera();

    float perspectiveZoomSpeed = 0.04f;
    float speedRotate = 0.2f;
    float speedTransform = 0.01f;
    float speedY = 1.0f;
    float lastClick = 0.0f;
    int currentPosition = -1;
    engine::Ref<engine::Text> textCameraPosiotion;
    engine::Ref<engine::Text> textCameraPosiotionAlt;
    bool isCameraFree = false;
    bool isTouch = false;
    engine::Ref<engine::Camera> myCamera;
    engine::Ref<engine::Text> textDebug;
    engine::Ref<OutputController> outputController;
    bool reportedNoViewpoints = false;
};

}  // namespace Version3D
