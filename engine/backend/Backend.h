#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioCapture;
class AudioMixer;
class CanvasDrawer;
class MeshDrawer;

struct BackendSettings {
    int width = 540;
    int height = 960;
    std::string title = "Fingerhole";
    /// Fixed frame step of the headless clock, in seconds.
    double fixedStep = 1.0 / 60.0;
};

/// What the engine needs from the platform: a renderer to draw into, events, a clock, audio,
/// links and screen captures. The SDL backend has a real window and device; the headless one
/// draws into memory on a fixed clock and plays audio on a virtual clock.
class Backend {
public:
    virtual ~Backend() = default;

    /// The headless backend or the SDL window's, not yet open.
    static std::unique_ptr<Backend> Create(bool headless);

    /// Opens the window (or memory surface) and audio. False with `error` set on failure.
    virtual bool Open(const BackendSettings& settings, std::string& error) = 0;
    virtual bool IsHeadless() const = 0;
    /// A drawer of the canvases into this backend's frame.
    virtual std::unique_ptr<CanvasDrawer> CreateCanvasDrawer() = 0;
    virtual AudioMixer& Mixer() = 0;
    /// Draws the 3D views into the frame (GL where the renderer has it, else on the CPU).
    virtual MeshDrawer& Meshes() = 0;
    /// The recording device (one that never starts where there is none).
    virtual AudioCapture& Capture() = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    /// Feeds this frame's events to Input (and quit requests to Application). True when there
    /// were any.
    virtual bool PollEvents() = 0;
    /// Seconds since the previous frame (real time, or the fixed step headless).
    virtual double NextFrameDelta() = 0;
    /// Shows the drawn frame.
    virtual void Present() = 0;
    /// Whether what was drawn may be gone from the target since the last call (a window shown
    /// again or resized), so the next draw must paint everything. Clears the flag.
    virtual bool TakeFrameLost() { return false; }
    /// Sleeps until input arrives, Wake is called or `seconds` have passed (idle frames).
    virtual void WaitForEvents(double seconds) = 0;
    /// Ends the current or next WaitForEvents early. Any thread.
    virtual void Wake() = 0;

    virtual bool OpenURL(const std::string& url) = 0;
    virtual std::string PlatformName() const = 0;
    virtual void SetScreenSaverEnabled(bool enabled) = 0;

    /// Told the reason a capture failed, or an empty text when it was saved.
    using CaptureDone = std::function<void(const std::string& error)>;

    /// Saves the next completed frame as PNG. Requests made before it is drawn are all kept,
    /// each saved to its own file. Without `done`, a failure is logged as an error.
    void RequestCapture(const std::string& file, CaptureDone done = {});
    bool CapturePending() const { return !captures.empty(); }
    /// Writes every pending capture from the renderer's current contents; false when any failed.
    bool SaveCapture();

protected:
    /// Writes the frame drawn last as a PNG file; false with `error` set to the reason.
    virtual bool WriteCapture(const std::string& file, std::string& error) = 0;

private:
    struct CaptureRequest {
        std::string file;
        CaptureDone done;
    };

    std::vector<CaptureRequest> captures;
};

}  // namespace engine
