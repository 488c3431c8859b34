#include "scenes/Initializer.h"

#include "app/FunctionsLibrary.h"
#include "app/SceneLoader.h"
#include "engine/core/Application.h"
#include "mainscene/AudioController.h"

void Initializer::Awake() {
    if (disableScreenSleep) {
        engine::Application::SetSleepTimeout(engine::Application::SLEEP_NEVER);
    }
    InitializeSingletons();
    StartCoroutine(FunctionsLibrary::CallWithDelay(
        []() {
            if (SceneLoader* loader = SceneLoader::Instance()) {
                loader->SwitchToScene(Scenes::MainScene, true, FadeTransitionType::None);
            }
        },
        MAIN_SCENE_DELAY));
}

void Initializer::InitializeSingletons() {
    if (AudioController* audio = AudioController::Instance()) {
        audio->Init();
    }
}
