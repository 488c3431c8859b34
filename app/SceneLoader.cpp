#include "app/SceneLoader.h"

#include <algorithm>
#include <cmath>

#include "catalogue/Extensions.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace {
// A background load with its activation held waits at exactly this progress.
constexpr float HELD_LOAD_PROGRESS = 0.9f;
}  // namespace

void SceneLoader::SwitchToScene(Scenes sceneKey, bool loadAcync,
                                FadeTransitionType fadeTransitionType) {
    StartCoroutine(ScenesTransitionCoroutine(sceneKey, loadAcync, fadeTransitionType));
}

Scenes SceneLoader::GetCurrentScene() const {
    engine::Scene* active = engine::SceneManager::ActiveScene();
    return Extensions::ToEnum<Scenes>(active ? active->Name() : "");
}

engine::Task SceneLoader::ScenesTransitionCoroutine(Scenes scene, bool loadAcync,
                                                    FadeTransitionType fadeTransitionType) {
    const float halfFade = fadeDuration * 0.5f;
    FadeBeforeLoad(fadeTransitionType);
    if (loadAcync && (fadeTransitionType == FadeTransitionType::InOut ||
                      fadeTransitionType == FadeTransitionType::In)) {
        co_await engine::Task::WaitSeconds(halfFade);
    }
    co_await engine::Task::NextFrame();

    const std::string name(SceneName(scene));
    if (!loadAcync) {
        FadeAfterLoad(fadeTransitionType);
        engine::SceneManager::LoadScene(name);
        co_return;
    }
    auto operation = engine::SceneManager::LoadSceneAsync(name);
    if (!operation) {
        // Unknown scene: already logged; lift the overlay so the app stays usable.
        FadeAfterLoad(fadeTransitionType);
        co_return;
    }
    operation->SetAllowSceneActivation(false);
    while (!operation->IsDone()) {
        if (operation->Progress() == HELD_LOAD_PROGRESS) {
            operation->SetAllowSceneActivation(true);
        }
        co_await engine::Task::NextFrame();
    }
    FadeAfterLoad(fadeTransitionType);
}

void SceneLoader::FadeBeforeLoad(FadeTransitionType type) {
    switch (type) {
        case FadeTransitionType::InOut:
        case FadeTransitionType::In:
            SetFaderOpacity(1.0f, fadeDuration * 0.5f);
            break;
        case FadeTransitionType::Out:
            SetFaderOpacity(1.0f, 0.0f);
            break;
        case FadeTransitionType::None:
            break;
    }
}

void SceneLoader::FadeAfterLoad(FadeTransitionType type) {
    switch (type) {
        case FadeTransitionType::InOut:
        case FadeTransitionType::Out:
            SetFaderOpacity(0.0f, fadeDuration * 0.5f);
            break;
        case FadeTransitionType::In:
            SetFaderOpacity(0.0f, 0.0f);
            break;
        case FadeTransitionType::None:
            break;
    }
}

void SceneLoader::SetFaderOpacity(float toValue, float duration) {
    if (!sceneLoaderImage) {
        engine::Log::Warning("SceneLoader: no fade overlay is set, the fade is skipped");
        return;
    }
    StartCoroutine(FadeCoroutine(sceneLoaderImage, toValue, duration));
}

engine::Task SceneLoader::FadeCoroutine(engine::Ref<engine::Image> overlay, float toValue,
                                        float duration) {
    const glm::vec4 start = overlay->color;
    const glm::vec4 end(start.r, start.g, start.b, toValue);
    // A zero (or negative) duration is an infinite rate: the first step lands on the end.
    const float rate = duration > 0.0f ? 1.0f / duration : INFINITY;
    float i = 0.0f;
    while (i < 1.0f) {
        i = std::isinf(rate) ? 1.0f : i + engine::Time::DeltaTime() * rate;
        if (!overlay) {
            co_return;
        }
        overlay->color = start + (end - start) * std::clamp(i, 0.0f, 1.0f);
        co_await engine::Task::NextFrame();
    }
}
