#include "scenes/Instrument3dView.h"

#include "catalogue/ResourcesLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "mainscene/MainSceneController.h"
#include "scenes/ButtonView.h"
#include "scenes/CornerFollower.h"
#include "scenes/HandPoser.h"
#include "scenes/HandsModel.h"
#include "scenes/MainScreenView.h"
#include "scenes/Palette.h"
#include "scenes/PianoView.h"
#include "scenes/RecorderModel.h"
#include "scenes/ViewPictures.h"
#include "scenes/ViewportTouchGate.h"
#include "version3d/ControlCamera.h"
#include "version3d/HandAnimatorManager.h"
#include "version3d/HandAnimatorManagerVR.h"
#include "version3d/Manager3dMode.h"
#include "version3d/Manager3dVersion.h"
#include "version3d/TouchCamera.h"

namespace scenes {

namespace {

constexpr const char* PANORAMA_TEMPLATE = "ButtonPanorama";
/// The camera looks at its rig's origin from this far along the rig's +z.
constexpr float CAMERA_DISTANCE = 5.0f;

/// A viewpoint: where the rig's origin goes (the point looked at), the rig's Euler angles in
/// degrees, and the field of view.
struct Viewpoint {
    glm::vec3 lookAt;
    glm::vec3 angles;
    float fieldOfView;
};

// Each frames the whole instrument and both hands inside the model's column (the close views
// frame their hand) in every pose.
const Viewpoint VIEWPOINTS[] = {
    // I: the front, as the chart shows it.
    {{0.0f, -0.02f, 0.0f}, {0.0f, 0.0f, 0.0f}, 38.0f},
    // II: the thumb side, from behind and past the left palm.
    {{0.10f, 0.04f, -0.17f}, {-6.0f, 215.0f, 0.0f}, 45.0f},
    // III: the left hand close.
    {{0.20f, -0.07f, 0.13f}, {-8.0f, 32.0f, 0.0f}, 21.0f},
    // IV: the right hand close.
    {{-0.12f, -0.71f, 0.0f}, {-8.0f, -32.0f, 0.0f}, 22.0f},
    // V: the player's own view: from above the mouthpiece on the holes' side, looking down the
    // instrument to its foot, the left hand nearest, the backs of the fingers over the holes.
    {{0.02f, -0.03f, -0.35f}, {-140.0f, 180.0f, 0.0f}, 33.7f},
    // VI: the side, from the left hand's side.
    {{0.0f, -0.01f, -0.38f}, {0.0f, 90.0f, 0.0f}, 55.0f},
    // VII: three quarters from above.
    {{0.10f, 0.13f, 0.0f}, {-18.0f, 38.0f, 0.0f}, 40.0f},
    // Free: three quarters from the other side, to turn by hand.
    {{0.03f, 0.05f, -0.11f}, {-12.0f, -35.0f, 0.0f}, 40.5f},
};

std::vector<std::string> HoleStringsOf(const std::vector<Flute>& flutes) {
    std::vector<std::string> strings;
    for (const Flute& flute : flutes) {
        for (const Note& note : flute.notes) {
            for (const NoteVariants& variant : note.noteVariants) {
                strings.push_back(variant.holesIndexes);
            }
        }
    }
    return strings;
}

engine::RectTransform* RectNamed(const char* name) {
    engine::SceneObject* object = engine::SceneObject::Find(name);
    return object ? object->GetRectTransform() : nullptr;
}

void BuildHandsRig(engine::SceneObject& root, const RecorderModel::Model& recorder,
                   const std::vector<std::string>& holeStrings, Version3D::Manager3dMode& manager) {
    engine::SceneObject* rig = engine::SceneObject::Create("HandsRig", &root);
    auto* animator = rig->AddComponent<engine::Animator>();
    const HandsModel::Hands hands = HandsModel::Build(*rig, recorder);
    const HandPoser poser(hands.chains, recorder);
    const int layer = animator->AddLayer("Fingering");
    for (engine::AnimatorState& state : poser.States(holeStrings)) {
        animator->AddState(layer, std::move(state));
    }

    // Display aids: 100 shows the hands; 1 the hole numbers on the bare model; any other state
    // (the back-quote key's 0, say) the bare model with its covers.
    const std::vector<Version3D::StateModel> states = {
        {100, hands.leftHand}, {100, hands.rightHand}, {1, recorder.holeNumbers}};
    rig->AddComponent<Version3D::HandAnimatorManager>()->stateModels = states;
    if (!engine::Input::GetJoystickNames().empty()) {
        rig->AddComponent<Version3D::HandAnimatorManagerVR>()->stateModels = states;
    }

    manager._animator = animator;
    manager.handsMesh = hands.renderer;
    manager.holes.assign(recorder.holes.begin(), recorder.holes.end());
}

}  // namespace

void Instrument3dView::Register() {
    engine::Templates::Register(
        Version3D::Manager3dVersion::INSTRUMENT_TEMPLATE,
        [](engine::SceneObject& root) { BuildInstrument(root, CatalogueHoleStrings()); });
    engine::Templates::Register(PANORAMA_TEMPLATE, BuildPanoramaButton, true);
}

std::vector<std::string> Instrument3dView::CatalogueHoleStrings() {
    if (auto* controller = engine::SceneManager::FindObjectOfType<MainSceneController>()) {
        controller->ReadCatalogues();
        return HoleStringsOf(controller->Flutes());
    }
    return HoleStringsOf(ResourcesLoader::LoadFlutes());
}

void Instrument3dView::BuildInstrument(engine::SceneObject& root,
                                       const std::vector<std::string>& holeStrings) {
    auto* manager = root.AddComponent<Version3D::Manager3dMode>();
    const RecorderModel::Model recorder = RecorderModel::Build(root);
    BuildHandsRig(root, recorder, holeStrings, *manager);
    BuildCameras(root);
}

void Instrument3dView::BuildCameras(engine::SceneObject& root) {
    engine::SceneObject* rig = engine::SceneObject::Create("CameraRig", &root);
    engine::SceneObject* cameraObject = engine::SceneObject::Create("Camera3D", rig);
    cameraObject->GetTransform().localPosition = {0.0f, 0.0f, CAMERA_DISTANCE};
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = false;
    camera->nearClipPlane = 1.0f;
    camera->farClipPlane = 12.0f;
    camera->viewport = RectNamed("ModelColumn");
    camera->depth = 0;
    auto* control = cameraObject->AddComponent<Version3D::ControlCamera>();
    control->main = &rig->GetTransform();
    for (const Viewpoint& viewpoint : VIEWPOINTS) {
        control->panoramaPosiotions.push_back(viewpoint.lookAt);
        control->panoramaAngel.push_back(viewpoint.angles);
        control->cameraZoom.push_back(viewpoint.fieldOfView);
    }

    // A key light that travels with the camera, from its upper left, so that every viewpoint
    // (the thumb side too) sees the hands lit.
    engine::SceneObject* light = engine::SceneObject::Create("KeyLight", cameraObject);
    light->GetTransform().SetLocalEulerAngles({-28.0f, -22.0f, 0.0f});
    auto* key = light->AddComponent<engine::Light>();
    key->ambient = glm::vec3(0.42f);
    key->intensity = 0.75f;

    // The inset: the back of the instrument with the left thumb on its hole, seen from behind
    // and a little from the right hand's side, past the left palm.
    const glm::vec3 thumb(0.0f, 0.22f, -0.1f);
    const glm::vec3 look = glm::normalize(glm::vec3(1.6f, 0.0f, 2.3f));
    engine::SceneObject* inset = engine::SceneObject::Create("InsetCamera", &root);
    inset->GetTransform().localPosition = thumb - look * 3.0f;
    inset->GetTransform().SetLocalEulerAngles({0.0f, -145.0f, 0.0f});
    auto* insetCamera = inset->AddComponent<engine::Camera>();
    insetCamera->orthographic = true;
    insetCamera->orthographicSize = 0.34f;
    insetCamera->nearClipPlane = 0.5f;
    insetCamera->farClipPlane = 6.0f;
    insetCamera->viewport = RectNamed("InsetView");
    insetCamera->backgroundColor = {0.91f, 0.89f, 0.85f, 1.0f};
    insetCamera->depth = 1;
    inset->AddComponent<ViewportTouchGate>();
    inset->AddComponent<Version3D::TouchCamera>();
}

void Instrument3dView::BuildPanoramaButton(engine::SceneObject& root) {
    ViewPictures pictures;
    engine::RectTransform* rect = root.GetRectTransform();
    rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = {PANORAMA_BUTTON, PANORAMA_BUTTON};
    rect->anchoredPosition = {
        48.0f + PANORAMA_BUTTON * 0.5f,
        MainScreenView::BANNER_HEIGHT + PianoView::PANEL_HEIGHT + 36.0f + PANORAMA_BUTTON * 0.5f};
    ButtonView::AddPicture(&root, pictures, "button_disc", Palette::DEEP);
    ButtonView::AddIcon(&root, pictures, "Icon", "icon_camera", Palette::CREAM, 80.0f);
    ButtonView::MakeButton(&root);
    // The layout moves and scales the chart area; the button keeps its place and size in it.
    auto* follower = root.AddComponent<CornerFollower>();
    follower->target = RectNamed("ChartArea");
    follower->offset = PANORAMA_CENTRE;
    follower->scaleWithTarget = true;
}

}  // namespace scenes
