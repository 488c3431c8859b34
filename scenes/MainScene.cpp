#include "scenes/MainScene.h"

#include "app/Scenes.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "scenes/Palette.h"
#include "scenes/SceneBuilder.h"

namespace scenes {

void MainScene::Register() {
    engine::SceneManager::RegisterScene(std::string(SceneName(Scenes::MainScene)),
                                        {nullptr, &MainScene::Build});
}

void MainScene::Build(engine::Scene&) {
    engine::SceneObject* canvas = SceneBuilder::Canvas("Canvas");
    SceneBuilder::AddImage(SceneBuilder::Stretched("Background", canvas), Palette::PAPER);

    engine::SceneObject* topBar = SceneBuilder::Element("TopBar 2D", canvas, {0.5f, 1.0f},
                                                        {0.0f, -100.0f}, {1080.0f, 200.0f});
    topBar->GetRectTransform()->anchorMin = {0.0f, 1.0f};
    topBar->GetRectTransform()->anchorMax = {1.0f, 1.0f};
    topBar->GetRectTransform()->sizeDelta = {0.0f, 200.0f};
    SceneBuilder::AddImage(topBar, Palette::DEEP);

    engine::SceneObject* title =
        SceneBuilder::Element("TxtTitle", topBar, {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 160.0f});
    SceneBuilder::AddText(title, SceneBuilder::Phrase("AppTitle", "Fingerhole"), 72.0f,
                          Palette::CREAM, engine::TextAnchor::MiddleCenter, true);
}

}  // namespace scenes
