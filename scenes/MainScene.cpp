#include "scenes/MainScene.h"

#include "app/Scenes.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "mainscene/InputController.h"
#include "mainscene/KeyboardController.h"
#include "mainscene/MainSceneController.h"
#include "mainscene/OutputController.h"
#include "scenes/MainScreenView.h"
#include "scenes/Palette.h"
#include "scenes/PianoView.h"
#include "scenes/RateDialogView.h"
#include "scenes/SceneBuilder.h"
#include "services/AdsManager.h"
#include "version3d/Manager3dVersion.h"

namespace scenes {

void MainScene::Register() {
    engine::SceneManager::RegisterScene(std::string(SceneName(Scenes::MainScene)),
                                        {nullptr, &MainScene::Build});
}

void MainScene::Build(engine::Scene&) {
    engine::SceneObject* canvas = SceneBuilder::Canvas("Canvas");

    engine::SceneObject* cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>()->canvas = canvas->GetComponent<engine::Canvas>();

    // The controllers reach each other as components of this one object.
    engine::SceneObject* controllers = engine::SceneObject::Create("MainSceneController");
    controllers->AddComponent<MainSceneController>();
    controllers->AddComponent<OutputController>();
    controllers->AddComponent<InputController>();
    controllers->AddComponent<KeyboardController>();

    MainScreenView::Build(*canvas, *controllers);
    if (auto& piano = controllers->GetComponent<OutputController>()->piano) {
        PianoView::Build(*piano, *controllers);
    }

    // The rate dialog floats over everything else on a canvas of its own.
    RateDialogView::Build(*SceneBuilder::Canvas("RateCanvas", 10));

    engine::SceneObject::Create("AdsManager")->AddComponent<AdsManager>();

    engine::SceneObject* version = engine::SceneObject::Create("Manager3dVersion");
    version->AddComponent<Version3D::Manager3dVersion>()->Is3D = false;
}

}  // namespace scenes
