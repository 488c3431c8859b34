#include "scenes/AppContent.h"

#include "scenes/InitScene.h"
#include "scenes/MainScene.h"

namespace scenes {

void AppContent::Register(bool notchedScreen) {
    InitScene::Register();
    MainScene::Register();
    if (notchedScreen) {
        MainScene::notchedScreen = true;
    }
}

}  // namespace scenes
