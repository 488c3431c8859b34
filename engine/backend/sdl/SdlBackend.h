#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/Backend.h"
#include "engine/backend/sdl/SdlCapture.h"
#include "engine/backend/sdl/SdlControllers.h"
#include "engine/backend/sdl/SdlMixer.h"
#include "engine/render/MeshDrawer.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace engine {

/// A real SDL window with its renderer, the real clock, the audio device through SDL_mixer, the
/// microphone through SDL's audio capture and the platform's browser. Works on SDL's offscreen
/// video driver as well.
class SdlBackend : public Backend {
public:
    ~SdlBackend() override;

    bool Open(const BackendSettings& settings, std::string& error) override;
    bool IsHeadless() const override { return false; }
    /// The renderer the frame is drawn with.
    SDL_Renderer* Renderer() { return renderer; }
    std::unique_ptr<CanvasDrawer> CreateCanvasDrawer() override;
    AudioMixer& Mixer() override { return *mixer; }
    MeshDrawer& Meshes() override { return *meshes; }
    AudioCapture& Capture() override { return capture; }
    int Width() const override;
    int Height() const override;

    bool PollEvents() override;
    double NextFrameDelta() override;
    void Present() override;
    bool TakeFrameLost() override { return std::exchange(frameLost, false); }
    void WaitForEvents(double seconds) override;
    void Wake() override;

    bool OpenURL(const std::string& url) override;
    std::string PlatformName() const override;
    void SetScreenSaverEnabled(bool enabled) override;

protected:
    bool WriteCapture(const std::string& file, std::string& error) override;

private:
    /// GL inside SDL's own context where the renderer has a recent enough one, else the CPU.
    std::unique_ptr<MeshDrawer> ChooseMeshDrawer();
    void Handle(const SDL_Event& event);

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlMixer> mixer;
    std::unique_ptr<MeshDrawer> meshes;
    SdlCapture capture;
    unsigned long long lastCounter = 0;
    std::unique_ptr<SdlControllers> controllers;
    bool offscreen = false;
    /// An offscreen window has no event queue worth waiting on; its idle wait sleeps on this.
    std::mutex wakeLock;
    std::condition_variable wakeSignal;
    bool woken = false;
    bool frameLost = true;
};

}  // namespace engine
