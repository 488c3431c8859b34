#include "engine/core/Application.h"

#include <utility>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/core/Log.h"
#include "engine/core/WebLink.h"

namespace engine {

namespace {
struct State {
    Backend* backend = nullptr;
    bool quitRequested = false;
    bool quitting = false;
    int sleepTimeout = Application::SLEEP_SYSTEM_SETTING;
    std::string lastUrl;
    std::vector<std::function<void()>> quitListeners;
};
State& TheState() {
    static State state;
    return state;
}
}  // namespace

void Application::Quit() {
    TheState().quitRequested = true;
}
bool Application::QuitRequested() {
    return TheState().quitRequested;
}
bool Application::IsQuitting() {
    return TheState().quitting;
}

void Application::AddQuitListener(std::function<void()> listener) {
    TheState().quitListeners.push_back(std::move(listener));
}

void Application::NotifyQuitting() {
    State& state = TheState();
    if (state.quitting) {
        return;
    }
    state.quitting = true;
    for (const auto& listener : state.quitListeners) {
        listener();
    }
}

bool Application::OpenURL(const std::string& url) {
    if (!WebLink::IsSafe(url)) {
        // Not echoed: the refused text may hold line breaks or controls meant for the log.
        Log::Warning("OpenURL: refusing a link of " + std::to_string(url.size()) +
                     " bytes that is not a plain web address");
        return false;
    }
    TheState().lastUrl = url;
    if (!TheState().backend) {
        Log::Warning("OpenURL: no platform to open '" + url + "'");
        return false;
    }
    return TheState().backend->OpenURL(url);
}

const std::string& Application::LastOpenedURL() {
    return TheState().lastUrl;
}

std::string Application::Platform() {
    return TheState().backend ? TheState().backend->PlatformName() : "Headless";
}

int Application::ScreenWidth() {
    return TheState().backend ? TheState().backend->Width() : 1080;
}
int Application::ScreenHeight() {
    return TheState().backend ? TheState().backend->Height() : 1920;
}

int Application::SleepTimeout() {
    return TheState().sleepTimeout;
}

void Application::SetSleepTimeout(int timeout) {
    TheState().sleepTimeout = timeout;
    if (TheState().backend) {
        TheState().backend->SetScreenSaverEnabled(timeout != SLEEP_NEVER);
    }
}

void Application::CaptureScreenshot(const std::string& file, CaptureDone done) {
    if (!TheState().backend) {
        const std::string why = "screen capture '" + file + "' needs a running display";
        done ? done(why) : Log::Warning(why);
        return;
    }
    TheState().backend->RequestCapture(file, std::move(done));
}

void Application::SetBackend(Backend* backend) {
    TheState().backend = backend;
}

void Application::Reset() {
    Backend* backend = TheState().backend;
    TheState() = State{};
    TheState().backend = backend;
}

}  // namespace engine
