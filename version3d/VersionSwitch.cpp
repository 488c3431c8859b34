#include "version3d/VersionSwitch.h"

#include "app/SceneLoader.h"
#include "app/Scenes.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "mainscene/Constants.h"
#include "mainscene/MainSceneController.h"

namespace Version3D {

std::optional<bool> VersionSwitch::forcedVersion;
std::optional<VersionSwitch::Carried> VersionSwitch::carried;

bool VersionSwitch::Is3dVersion() {
    if (forcedVersion) {
        return *forcedVersion;
    }
    const auto isChoice = [](int version) { return version == 0 || version == 1; };
    return engine::PlayerPrefs::GetAcceptedInt(Constants::VERSION_3D_KEY, 0, isChoice,
                                               "is neither 0 (2D) nor 1 (3D)") == 1;
}

void VersionSwitch::ForceVersion(std::optional<bool> is3d) {
    forcedVersion = is3d;
}

void VersionSwitch::Awake() {
    engine::Ref<VersionSwitch> self(this);
    for (const auto& button : buttons) {
        if (button) {
            button->onClick.AddListener([self] {
                if (self) {
                    self->Switch();
                }
            });
        }
    }
}

void VersionSwitch::Update() {
    // Every Start of the new screen has run by its first Update, so the note can go back now.
    if (switching || !carried) {
        return;
    }
    const Carried note = *std::exchange(carried, std::nullopt);
    MainSceneController* controller = MainSceneController::Instance();
    if (!controller || note.note.empty()) {
        return;
    }
    controller->SetNoteByName(note.note);
    const Note* current = controller->CurrentNote();
    if (current && current->name == note.note &&
        note.variant < static_cast<int>(current->noteVariants.size())) {
        for (int i = 0; i < note.variant; ++i) {
            controller->NextVariant();
        }
    }
}

void VersionSwitch::Switch() {
    if (switching) {
        return;
    }
    switching = true;
    const bool to3d = !Is3dVersion();
    engine::Log::Info(to3d ? "Switching the main screen to its 3D version"
                           : "Switching the main screen to its 2D version");
    engine::PlayerPrefs::SetInt(Constants::VERSION_3D_KEY, to3d ? 1 : 0);
    engine::PlayerPrefs::Save();
    forcedVersion.reset();
    Carried note;
    if (MainSceneController* controller = MainSceneController::Instance()) {
        if (const Note* current = controller->CurrentNote()) {
            note.note = current->name;
            note.variant = controller->CurrentVariantIndex();
        }
    }
    carried = note;
    SceneLoader::Instance()->SwitchToScene(Scenes::MainScene, false, FadeTransitionType::None);
}

}  // namespace Version3D
