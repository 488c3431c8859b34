#include "scenes/AppContent.h"

#include "scenes/InitScene.h"
#include "scenes/MainScene.h"
#include "version3d/VersionSwitch.h"

namespace scenes {

void AppContent::Register(bool notchedScreen, bool is3D) {
    InitScene::Register();
    MainScene::Register();
    if (notchedScreen) {
        MainScene::notchedScreen = true;
    }
    Version3D::VersionSwitch::ForceVersion(is3D ? std::optional<bool>(true) : std::nullopt);
}

}  // namespace scenes
