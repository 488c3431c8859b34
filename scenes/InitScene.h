#pragma once

namespace engine {
class Scene;
}

namespace scenes {

/// The start-up scene: the app's name on a calm background, and the Initializer that loads the
/// sounds and hands over to the main scene.
class InitScene {
public:
    static void Register();
    static void Build(engine::Scene& scene);
};

}  // namespace scenes
