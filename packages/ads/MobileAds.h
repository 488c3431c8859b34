#pragma once

#include <functional>
#include <memory>
#include <string>

#include "packages/ads/InitializationStatus.h"
#include "packages/ads/MainThreadExecutor.h"

namespace ads {

class AdTransport;

/// The SDK's entry point: initialisation, the main-thread executor and the transport.
class MobileAds {
public:
    using InitCompleteAction = std::function<void(const InitializationStatus&)>;

    /// Starts the SDK on a thread of its own with the build's application identifier and calls
    /// `onComplete` on that thread when done. Hand main-thread work to MainThread() from there.
    /// Calling it again waits for the previous initialisation, then initialises again.
    static void Initialize(InitCompleteAction onComplete);
    /// Blocks until the initialisation thread has finished, callback included.
    static void WaitForInitialization();

    /// Actions the SDK and its users hand to the main thread. The app drains it once a frame.
    static MainThreadExecutor& MainThread();

    /// The transport ad loads and initialisation go through; offline until replaced. Replace it
    /// before Initialize or a load, on the main thread.
    static void SetTransport(std::shared_ptr<AdTransport> transport);
    static std::shared_ptr<AdTransport> Transport();

    /// The application identifier the build was configured with.
    static std::string ApplicationId();

    /// Waits for initialisation, drops queued actions and goes back to the offline transport.
    static void Reset();
};

}  // namespace ads
