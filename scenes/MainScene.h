#pragma once

namespace engine {
class Scene;
}

/// The main screen.
class MainScene {
public:
    static void Register();
    static void Build(engine::Scene& scene);
};
