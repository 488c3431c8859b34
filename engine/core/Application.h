#pragma once

#include <functional>
#include <string>

namespace engine {

class Backend;

/// The running application as the operating system sees it: quitting, links, the platform,
/// the screen and its sleep timeout, and screen captures. Main thread only.
class Application {
public:
    /// Screen never dims or sleeps / the platform's own setting.
    static constexpr int SLEEP_NEVER = -1;
    static constexpr int SLEEP_SYSTEM_SETTING = -2;

    /// Asks the main loop to end after the current frame.
    static void Quit();
    static bool QuitRequested();
    /// Called once, in registration order, when the application begins to quit.
    static void AddQuitListener(std::function<void()> listener);
    /// Runs the quit listeners (the engine calls it once on the way out).
    static void NotifyQuitting();
    static bool IsQuitting();

    /// Opens a link in the system's browser (never through a shell). False when refused: only
    /// what WebLink::IsSafe passes is handed on, anything else is logged.
    static bool OpenURL(const std::string& url);
    /// Last link OpenURL handed on, whether or not a browser could open it (automation).
    static const std::string& LastOpenedURL();

    /// "Linux", "Android", "iOS", "Windows", "Mac OS X", or "Headless".
    static std::string Platform();
    static int ScreenWidth();
    static int ScreenHeight();
    static int SleepTimeout();
    static void SetSleepTimeout(int timeout);

    /// Told the reason a capture failed, or an empty text when it was saved.
    using CaptureDone = std::function<void(const std::string& error)>;
    /// Saves the frame being drawn to a PNG file once it is complete. Without `done`, a failure
    /// is logged.
    static void CaptureScreenshot(const std::string& file, CaptureDone done = {});

    static void SetBackend(Backend* backend);
    /// Forgets quit state and listeners (tests).
    static void Reset();
};

}  // namespace engine
