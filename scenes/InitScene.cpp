#include "scenes/InitScene.h"

#include "app/Scenes.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "scenes/Initializer.h"
#include "scenes/Palette.h"
#include "scenes/SceneBuilder.h"

namespace scenes {

void InitScene::Register() {
    engine::SceneManager::RegisterScene(std::string(SceneName(Scenes::InitScene)),
                                        {nullptr, &InitScene::Build});
}

void InitScene::Build(engine::Scene&) {
    engine::SceneObject* canvas = SceneBuilder::Canvas("Canvas");
    SceneBuilder::AddImage(SceneBuilder::Stretched("Background", canvas), Palette::DEEP);

    engine::SceneObject* logo =
        SceneBuilder::Element("Logo", canvas, {0.5f, 0.5f}, {0.0f, 260.0f}, {420.0f, 420.0f});
    SceneBuilder::AddImage(logo, Palette::CREAM, "Pictures/logo");

    engine::SceneObject* title =
        SceneBuilder::Element("TxtTitle", canvas, {0.5f, 0.5f}, {0.0f, -60.0f}, {1000.0f, 180.0f});
    SceneBuilder::AddText(title, SceneBuilder::Phrase("AppTitle", "Fingerhole"), 132.0f,
                          Palette::CREAM, engine::TextAnchor::MiddleCenter, true);

    engine::SceneObject* subtitle = SceneBuilder::Element("TxtSubtitle", canvas, {0.5f, 0.5f},
                                                          {0.0f, -190.0f}, {1000.0f, 90.0f});
    SceneBuilder::AddText(subtitle, SceneBuilder::Phrase("Loading", "Loading"), 52.0f,
                          Palette::ACCENT_LIGHT);

    engine::SceneObject* initializer = engine::SceneObject::Create("Initializer");
    initializer->AddComponent<Initializer>()->disableScreenSleep = true;
}

}  // namespace scenes
