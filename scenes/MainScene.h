#pragma once

namespace engine {
class Scene;
}

namespace scenes {

/// The main screen.
class MainScene {
public:
    static void Register();
    static void Build(engine::Scene& scene);
};

}  // namespace scenes
