#pragma once

#include <atomic>
#include <string>

namespace engine {

/// A scene load in the background. `Progress` runs to 0.9 while the scene's resources are
/// prepared and stays there until `allowSceneActivation` is set; the scene is then built on
/// the main thread during the next frame and the operation is done (progress 1).
class AsyncOperation {
public:
    explicit AsyncOperation(std::string sceneName) : sceneName(std::move(sceneName)) {}

    float Progress() const { return progress.load(); }
    bool IsDone() const { return done.load(); }
    bool AllowSceneActivation() const { return allowSceneActivation.load(); }
    void SetAllowSceneActivation(bool value) { allowSceneActivation.store(value); }
    const std::string& SceneName() const { return sceneName; }

    // Driven by the scene manager.
    void SetProgress(float value) { progress.store(value); }
    void MarkPrepared() { prepared.store(true); }
    bool Prepared() const { return prepared.load(); }
    void MarkDone() {
        progress.store(1.0f);
        done.store(true);
    }

private:
    std::string sceneName;
    std::atomic<float> progress{0.0f};
    std::atomic<bool> prepared{false};
    std::atomic<bool> done{false};
    std::atomic<bool> allowSceneActivation{true};
};

}  // namespace engine
