#pragma once

#include "app/FadeTransitionType.h"
#include "app/Scenes.h"
#include "app/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Image.h"

/// Switches scenes, at once or by a background load, optionally behind a full-screen overlay
/// that fades to opaque before the load and back after it. Its tasks run on itself, so it and
/// its overlay must survive the switch (the single-instance lookup makes sure of that).
class SceneLoader : public Singleton<SceneLoader> {
public:
    engine::Ref<engine::Image> sceneLoaderImage;
    float fadeDuration = 0.0f;

    /// Starts the transition task and returns at once.
    void SwitchToScene(Scenes sceneKey, bool loadAcync, FadeTransitionType fadeTransitionType);
    /// The active scene's name as a Scenes value; throws when it is not one of them.
    Scenes GetCurrentScene() const;

private:
    engine::Task ScenesTransitionCoroutine(Scenes scene, bool loadAcync,
                                           FadeTransitionType fadeTransitionType);
    void FadeBeforeLoad(FadeTransitionType type);
    void FadeAfterLoad(FadeTransitionType type);
    void SetFaderOpacity(float toValue, float duration);
    engine::Task FadeCoroutine(engine::Ref<engine::Image> overlay, float toValue, float duration);
};
