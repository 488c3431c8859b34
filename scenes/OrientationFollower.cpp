#include "scenes/OrientationFollower.h"

#include "app/SceneLoader.h"
#include "app/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "mainscene/MainSceneController.h"
#include "scenes/MainScreenView.h"

namespace scenes {

std::string OrientationFollower::carriedNote;

namespace {
glm::ivec2 WindowSize() {
    return {engine::Application::ScreenWidth(), engine::Application::ScreenHeight()};
}
}  // namespace

void OrientationFollower::Awake() {
    builtLandscape = MainScreenView::IsLandscape();
    checkedWindow = WindowSize();
}

bool OrientationFollower::WindowTurned() {
    const glm::ivec2 window = WindowSize();
    if (window == checkedWindow) {
        return false;
    }
    checkedWindow = window;
    return MainScreenView::IsLandscape() != builtLandscape;
}

void OrientationFollower::Update() {
    if (reloading) {
        return;  // this screen is on its way out
    }
    // Every Start of the new screen has run by its first Update, so the note can go back now.
    if (!carriedNote.empty()) {
        if (MainSceneController* controller = MainSceneController::Instance()) {
            controller->SetNoteByName(carriedNote);
        }
        carriedNote.clear();
    }
    if (!WindowTurned()) {
        return;
    }
    reloading = true;
    engine::Log::Info(!builtLandscape
                          ? "The window is wide now: laying the main screen out again"
                          : "The window is upright now: laying the main screen out again");
    if (MainSceneController* controller = MainSceneController::Instance()) {
        if (const Note* note = controller->CurrentNote()) {
            carriedNote = note->name;
        }
    }
    SceneLoader::Instance()->SwitchToScene(Scenes::MainScene, false, FadeTransitionType::None);
}

}  // namespace scenes
