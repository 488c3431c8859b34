#include "packages/ads/MobileAds.h"

#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "packages/ads/OfflineTransport.h"

namespace ads {

namespace {

struct SdkState {
    std::mutex transportMutex;
    std::shared_ptr<AdTransport> transport = std::make_shared<OfflineTransport>();
    std::mutex initMutex;
    std::thread initThread;
    MainThreadExecutor executor;

    // A thread still joinable at exit would terminate the program; the executor it may still
    // use is destroyed only after this body.
    ~SdkState() { Join(); }

    void Join() {
        std::lock_guard lock(initMutex);
        if (initThread.joinable()) {
            initThread.join();
        }
    }
};

SdkState& State() {
    static SdkState state;
    return state;
}

// Nothing may escape the SDK's thread: that would end the program.
void RunInitialization(const std::shared_ptr<AdTransport>& transport,
                       const MobileAds::InitCompleteAction& onComplete) {
    try {
        const InitializationStatus status = transport->Initialize(MobileAds::ApplicationId());
        if (onComplete) {
            onComplete(status);
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("ads: initialisation failed: ") + e.what());
    } catch (...) {
        engine::Log::Error("ads: initialisation failed");
    }
}

}  // namespace

void MobileAds::Initialize(InitCompleteAction onComplete) {
    SdkState& sdk = State();
    std::shared_ptr<AdTransport> transport = Transport();
    std::lock_guard lock(sdk.initMutex);
    if (sdk.initThread.joinable()) {
        sdk.initThread.join();
    }
    sdk.initThread = std::thread(RunInitialization, std::move(transport), std::move(onComplete));
}

void MobileAds::WaitForInitialization() {
    State().Join();
}

MainThreadExecutor& MobileAds::MainThread() {
    return State().executor;
}

void MobileAds::SetTransport(std::shared_ptr<AdTransport> transport) {
    SdkState& sdk = State();
    std::lock_guard lock(sdk.transportMutex);
    sdk.transport = transport ? std::move(transport) : std::make_shared<OfflineTransport>();
}

std::shared_ptr<AdTransport> MobileAds::Transport() {
    SdkState& sdk = State();
    std::lock_guard lock(sdk.transportMutex);
    return sdk.transport;
}

std::string MobileAds::ApplicationId() {
    return FINGERHOLE_ADS_APPLICATION_ID;
}

void MobileAds::Reset() {
    WaitForInitialization();
    MainThread().Clear();
    SetTransport(nullptr);
}

}  // namespace ads
