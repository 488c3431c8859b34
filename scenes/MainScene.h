#pragma once

#include "scenes/MainScreenView.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace scenes {

/// The main screen.
class MainScene {
public:
    static void Register();
    static void Build(engine::Scene& scene);

    /// A screen with a notch (the iPhone X family): a setting of the build, which the command
    /// line can override.
    static bool notchedScreen;

private:
    static void BuildAligner(const MainScreenView::Objects& screen);
    static void BuildLayoutLinks(engine::SceneObject& controllers,
                                 const MainScreenView::Objects& screen);
    /// The hidden panel the controller shows over the screen when a catalogue is refused.
    static engine::SceneObject* BuildCatalogueError(engine::SceneObject& canvas);
    /// The practice page on `canvas`, opened from the top bars' practice buttons.
    static void BuildPracticePage(engine::SceneObject& canvas, engine::SceneObject& controllers,
                                  const MainScreenView::Objects& screen);
};

}  // namespace scenes
