#pragma once

#include <memory>

#include "engine/audio/NullCapture.h"
#include "engine/audio/VirtualMixer.h"
#include "engine/backend/Backend.h"
#include "engine/render/MeshDrawer.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

/// No display and no audio device: frames are drawn by SDL's software renderer into a memory
/// surface, the clock advances a fixed step per frame, and clips play on a virtual clock.
/// Nothing records (the command line may put a file in place of the microphone).
/// Links are recorded and logged, never opened.
class HeadlessBackend : public Backend {
public:
    ~HeadlessBackend() override;

    bool Open(const BackendSettings& settings, std::string& error) override;
    bool IsHeadless() const override { return true; }
    /// The renderer the frame is drawn with.
    SDL_Renderer* Renderer() { return renderer; }
    std::unique_ptr<CanvasDrawer> CreateCanvasDrawer() override;
    AudioMixer& Mixer() override { return mixer; }
    MeshDrawer& Meshes() override { return *meshes; }
    AudioCapture& Capture() override { return capture; }
    int Width() const override { return width; }
    int Height() const override { return height; }

    bool PollEvents() override;
    double NextFrameDelta() override { return fixedStep; }
    void Present() override {}
    void WaitForEvents(double) override {}
    void Wake() override {}

    bool OpenURL(const std::string& url) override;
    std::string PlatformName() const override { return "Headless"; }
    void SetScreenSaverEnabled(bool) override {}

protected:
    bool WriteCapture(const std::string& file, std::string& error) override;

private:
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    VirtualMixer mixer;
    std::unique_ptr<MeshDrawer> meshes;
    NullCapture capture{"no microphone in a headless run"};
    int width = 0;
    int height = 0;
    double fixedStep = 1.0 / 60.0;
};

}  // namespace engine
